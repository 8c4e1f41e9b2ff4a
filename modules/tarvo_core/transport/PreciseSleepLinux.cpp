#include <sys/prctl.h>

namespace tarvo
{

ScopedPreciseSleep::ScopedPreciseSleep()
{
    previous = prctl (PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl (PR_SET_TIMERSLACK, 1UL, 0, 0, 0);   // 0 would mean "the default" again
}

ScopedPreciseSleep::~ScopedPreciseSleep()
{
    if (previous > 0)
        prctl (PR_SET_TIMERSLACK, (unsigned long) previous, 0, 0, 0);
}

} // namespace tarvo
