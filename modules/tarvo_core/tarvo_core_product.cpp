#include "tarvo_core.h"

#include "product/ProductTable.cpp"
#include "product/Product.cpp"
