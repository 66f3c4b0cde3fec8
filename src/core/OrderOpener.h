#pragma once

namespace kalvor {

// How a screen opens a stored travel order in the editor without knowing the
// main window: the main window implements it and registers itself; the
// vehicle screen, the cash register and the employee card call it.
class OrderOpener
{
public:
    virtual ~OrderOpener() = default;

    // Opens the editor on the stored order. Returns whether the order was
    // saved in the editor (the caller's lists may then need a refresh).
    virtual bool OpenOrder(int orderId) = 0;

    // The registered opener; nullptr before the main window exists.
    static OrderOpener *current();
    static void install(OrderOpener *opener);
};

} // namespace kalvor
