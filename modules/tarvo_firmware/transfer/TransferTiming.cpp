namespace tarvo
{

namespace
{
    TransferTiming& installedTiming()
    {
        static TransferTiming timing;
        return timing;
    }
}

const TransferTiming& transferTiming()
{
    return installedTiming();
}

ScopedTransferTiming::ScopedTransferTiming (const TransferTiming& timingToUse)
    : previous (installedTiming())
{
    installedTiming() = timingToUse;
}

ScopedTransferTiming::~ScopedTransferTiming()
{
    installedTiming() = previous;
}

} // namespace tarvo
