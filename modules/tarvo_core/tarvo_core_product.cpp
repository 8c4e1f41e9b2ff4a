#include "tarvo_core.h"

#include "product/ProductTables.cpp"
#include "product/Product.cpp"
