/*
 * Multiplies a double by 10,000 and has Round choose the integer.
 */
#include "framework/currency.h"

#include "framework/rounding.h"

Currency Currency::FromDouble(double value) { return Currency{Round(value * 10000.0)}; }
