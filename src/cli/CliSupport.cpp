#include "cli/CliSupport.h"

#include "common/TFile.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace tarkun::cli {

bool TArgs::Has(const std::string& name) const
{
    return std::any_of(Options.begin(), Options.end(), [&](const auto& o) { return o.first == name; });
}

std::string TArgs::Value(const std::string& name, const std::string& fallback) const
{
    for (auto it = Options.rbegin(); it != Options.rend(); ++it)
        if (it->first == name)
            return it->second;
    return fallback;
}

TArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                const std::vector<std::string>& valueOptions)
{
    TArgs out;
    bool onlyPositional = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (onlyPositional || a.size() < 2 || a[0] != '-') {
            out.Positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyPositional = true;
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end() && !inlineValue) {
            out.Options.emplace_back(name, "");
        } else if (std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end()) {
            if (!inlineValue) {
                if (i + 1 >= args.size())
                    throw TUsageError("option " + name + " needs a value");
                value = args[++i];
            }
            out.Options.emplace_back(name, value);
        } else {
            throw TUsageError("unknown option " + a);
        }
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& bytes)
{
    static const char16_t High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        char32_t u = c >= 0x80 && c < 0xA0 ? High[c - 0x80] : c;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

namespace {

// Escapes quotes, backslashes and the given control bytes; other bytes are appended by emit.
template <class IsControl, class Emit>
std::string JsonEscape(const std::string& bytes, IsControl isControl, Emit emit)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (isControl(c)) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                emit(out, c);
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string JsonString(const std::string& bytes)
{
    // Control characters, and the unassigned codes that stand for C1 controls.
    return JsonEscape(
        bytes,
        [](unsigned char c) {
            return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        },
        [](std::string& out, unsigned char c) { out += Cp1252ToUtf8(std::string(1, static_cast<char>(c))); });
}

std::string JsonUtf8String(const std::string& text)
{
    return JsonEscape(
        text, [](unsigned char c) { return c < 0x20; },
        [](std::string& out, unsigned char c) { out += static_cast<char>(c); });
}

TCliFeedback::TCliFeedback(bool force) : force_(force), progress_(::isatty(STDERR_FILENO) != 0) {}

TCliFeedback::~TCliFeedback()
{
    ClearLine();
}

void TCliFeedback::ClearLine()
{
    if (progress_ && (gaugeVisible_ || !status_.empty())) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void TCliFeedback::Redraw()
{
    if (!progress_)
        return;
    std::string line = "\r\033[K";
    if (gaugeVisible_) {
        int max = gaugeMax_ > 0 ? gaugeMax_ : 100;
        int filled = std::clamp(gauge_ * 20 / max, 0, 20);
        line += "[" + std::string(static_cast<size_t>(filled), '#') +
                std::string(static_cast<size_t>(20 - filled), ' ') + "] ";
    }
    line += status_.substr(0, 60);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void TCliFeedback::SetStatus(const std::string& text)
{
    status_ = text;
    Redraw();
}

void TCliFeedback::ShowGauge(bool visible)
{
    gaugeVisible_ = visible;
    if (!visible)
        ClearLine();
    else
        Redraw();
}

void TCliFeedback::SetGaugeMax(int max)
{
    gaugeMax_ = max;
}

void TCliFeedback::SetGauge(int position)
{
    gauge_ = position;
    Redraw();
}

void TCliFeedback::Message(const std::string& text)
{
    ClearLine();
    ++messages_;
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::cerr << "tarkun-cli: " << shown << std::endl;
}

void TCliFeedback::Warning(const std::string& text)
{
    ClearLine();
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::cerr << "tarkun-cli: warning: " << shown << std::endl;
}

bool OpenForCommand(THogFile& hog, const std::string& path, bool forWriting)
{
    if (forWriting && FileExists(path)) {
        hog.FileName = path;
        if (!hog.HoldWriteLock())
            return false;
    }
    return hog.OpenHog(path);
}

bool TCliFeedback::Ask(const std::string& text)
{
    ClearLine();
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    if (force_) {
        std::cerr << shown << " [yes: --force]" << std::endl;
        return true;
    }
    if (::isatty(STDIN_FILENO) == 0) {
        std::cerr << shown << " [no: not asked without a terminal; use --force]" << std::endl;
        ++unasked_;
        return false;
    }
    std::cerr << shown << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

bool TCliFeedback::AskYesNo(const std::string& text)
{
    return Ask(text);
}

bool TCliFeedback::AskOkCancel(const std::string& text)
{
    return Ask(text);
}

std::string TCliFeedback::InputBox(const std::string&, const std::string&, const std::string& proposal)
{
    return proposal;
}

} // namespace tarkun::cli
