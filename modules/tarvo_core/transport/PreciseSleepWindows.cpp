namespace tarvo
{

ScopedPreciseSleep::ScopedPreciseSleep()
{
    // The system keeps the finest resolution any process asks for, and drops this one's
    // request when it ends, even one that crashed.
    if (::timeBeginPeriod (1) == TIMERR_NOERROR)
        previous = 1;
}

ScopedPreciseSleep::~ScopedPreciseSleep()
{
    if (previous > 0)
        ::timeEndPeriod ((UINT) previous);
}

} // namespace tarvo
