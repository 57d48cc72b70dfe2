/*
 * Both Decode overloads run the same stream decoder and differ only in where each decoded block
 * goes: written to a file or appended to a string.
 */
#include "briefing/TTXBConverter.h"

#include "briefing/TXBStreams.h"

namespace tarkun {

namespace {

txbdetail::TPercentSink SinkOf(TProgressSink* progress)
{
    // An empty function stands for no progress display.
    if (progress == nullptr)
        return {};
    // Holds the bare pointer, so progress has to outlive the sink.
    return [progress](int percent) { progress->SetPosition(percent); };
}

} // namespace

void TTXBConverter::Decode(TFile& source, TFile& dest, TProgressSink* progress, int64_t count) const
{
    txbdetail::DecodeStream(
        source, count, [&](const uint8_t* p, size_t n) { dest.Write(p, n); }, SinkOf(progress));
}

void TTXBConverter::Decode(TFile& source, std::string& dest, TProgressSink* progress, int64_t count) const
{
    txbdetail::DecodeStream(
        source, count, [&](const uint8_t* p, size_t n) { dest.append(reinterpret_cast<const char*>(p), n); },
        SinkOf(progress));
}

} // namespace tarkun
