#pragma once

namespace kalvor {

// A list model that reads some of its cells only when they are shown (the
// order list's kilometres, a screenful at a time) reads them for every row
// at once when the whole list is wanted, before it is copied or exported:
// one statement instead of one per screenful.
class WholeListReading
{
public:
    virtual ~WholeListReading() = default;
    virtual void readWholeList() = 0;
};

} // namespace kalvor
