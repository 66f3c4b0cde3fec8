/*
 * Holds the one registered OrderOpener pointer, unowned; install() replaces it and current()
 * returns it.
 */
#include "core/OrderOpener.h"

namespace kalvor {

namespace {
OrderOpener *g_opener = nullptr;
}

OrderOpener *OrderOpener::current()
{
    return g_opener;
}

void OrderOpener::install(OrderOpener *opener)
{
    g_opener = opener;
}

} // namespace kalvor
