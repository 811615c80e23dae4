#include "stored.h"

Stored& Stored::notice()
{
    static Stored one;
    return one;
}
