#include "briefing/codec/TxbConverter.h"

#include "briefing/codec/TxbStreams.h"

namespace tarkun {

namespace {

txbdetail::PercentSink sinkOf(ProgressSink* progress)
{
    if (progress == nullptr)
        return {};
    return [progress](int percent) { progress->setPosition(percent); };
}

} // namespace

void TxbConverter::Decode(File& source, File& dest, ProgressSink* progress, int64_t count) const
{
    txbdetail::decodeStream(
        source, count, [&](const uint8_t* p, size_t n) { dest.write(p, n); }, sinkOf(progress));
}

void TxbConverter::Decode(File& source, std::string& dest, ProgressSink* progress, int64_t count) const
{
    txbdetail::decodeStream(
        source, count, [&](const uint8_t* p, size_t n) { dest.append(reinterpret_cast<const char*>(p), n); },
        sinkOf(progress));
}

} // namespace tarkun
