#include "cli/CliSupport.h"

#include "common/File.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sys/ioctl.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun::cli {

void need(const CliArgs& args, size_t least, size_t most)
{
    if (args.positional.size() < least)
        throw UsageError(least == 1 ? "an archive is needed" : "too few arguments");
    if (args.positional.size() > most)
        throw UsageError("too many arguments");
}

std::string plainText(const std::string& utf8, bool message)
{
    std::string out;
    out.reserve(utf8.size());
    // Three digits are written even for small values, so that a digit following in the text cannot
    // be read as part of the escape: byte 0x1B followed by "7" becomes \0337.
    auto octal = [&out](unsigned char c) {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\%03o", c);
        out += esc;
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '\\': out += message ? "\\" : "\\\\"; continue;
        case '\a': out += "\\a"; continue;
        case '\b': out += "\\b"; continue;
        case '\t': out += "\\t"; continue;
        case '\n': out += message ? "\n" : "\\n"; continue;
        case '\v': out += "\\v"; continue;
        case '\f': out += "\\f"; continue;
        case '\r': out += "\\r"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            octal(c);
            continue;
        }
        // A length of 0 marks a byte that starts no valid sequence; it is escaped alone and the
        // scan resumes at the next byte. The C1 control U+0085, stored as C2 85, comes out as
        // \302\205.
        const size_t length = utf8SequenceLength(utf8, i);
        // Bytes that are not UTF-8, and the C1 controls U+0080 to U+009F, byte by byte.
        if (length == 0 || (c == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F)) {
            for (size_t k = 0; k < std::max<size_t>(length, 1); ++k)
                octal(static_cast<unsigned char>(utf8[i + k]));
        } else {
            out.append(utf8, i, length);
        }
        // The loop adds one itself, so only the rest of the sequence is skipped here; without max,
        // a length of 0 would wrap around.
        i += std::max<size_t>(length, 1) - 1;
    }
    return out;
}

namespace {

// Escapes quotes, backslashes and the given control bytes; other bytes are appended by emit.
template <class IsControl, class Emit>
std::string jsonEscape(const std::string& bytes, IsControl isControl, Emit emit)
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

std::string jsonString(const std::string& bytes)
{
    // Control characters, and the unassigned codes that stand for C1 controls.
    return jsonEscape(
        bytes,
        [](unsigned char c) {
            return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        },
        [](std::string& out, unsigned char c) { out += cp1252ToUtf8(std::string(1, static_cast<char>(c))); });
}

std::string jsonUtf8String(const std::string& text)
{
    // Each byte that is not part of valid UTF-8 stands for the character of its value.
    std::string valid;
    valid.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8SequenceLength(text, i);
        if (length > 0) {
            valid.append(text, i, length);
            i += length;
        } else {
            const auto c = static_cast<unsigned char>(text[i++]);
            // Builds the two-byte UTF-8 form of the value: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
            // 0x29 = 0xA9.
            valid += static_cast<char>(0xC0 | (c >> 6));
            valid += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Escaping byte by byte cannot damage the text, because the bytes of a multi-byte UTF-8
    // sequence are all 0x80 or above and so never equal a quote, a backslash or a control below
    // 0x20.
    return jsonEscape(
        valid, [](unsigned char c) { return c < 0x20; },
        [](std::string& out, unsigned char c) { out += static_cast<char>(c); });
}

namespace {

int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool terminalForProgress()
{
    const char* term = std::getenv("TERM");
    return ::isatty(STDERR_FILENO) != 0 && term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

size_t terminalWidth()
{
    struct winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

// "812 bytes", "12.3 KiB", "4.0 MiB", "1.2 GiB"
std::string amount(int64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KiB", "MiB", "GiB"};
    double value = static_cast<double>(bytes) / 1024;
    size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

// "0:07", "12:30", "1:02:03"
std::string duration(double seconds)
{
    const auto s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

CliFeedback::CliFeedback(bool force) : force_(force), progress_(terminalForProgress()) {}

CliFeedback::~CliFeedback()
{
    clearLine();
}

void CliFeedback::clearLine()
{
    if (progress_ && drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

std::string CliFeedback::prefixed(const std::string& text) const
{
    if (file_.empty() || text.find(file_) != std::string::npos)
        return "tarkun-cli: " + text;
    return "tarkun-cli: " + plainText(file_) + ": " + text;
}

void CliFeedback::redraw(bool now)
{
    if (!progress_)
        return;
    const int64_t at = steadyNow();
    // The first state at once, then at most ten lines a second.
    if (!now && drawn_ && at - lastDrawn_ < 100'000'000)
        return;
    lastDrawn_ = at;
    const double elapsed = static_cast<double>(at - started_) / 1e9;
    std::string line = "tarkun-cli: " + status_;
    double share = -1; // 0 to 1 when known
    if (bytesTotal_ > 0)
        share = static_cast<double>(bytesDone_) / static_cast<double>(bytesTotal_);
    else if (gaugeVisible_)
        share = static_cast<double>(std::clamp(gauge_, 0, std::max(gaugeMax_, 1))) / std::max(gaugeMax_, 1);
    if (share >= 0) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(share * 100));
        line += std::string(line.size() > 12 ? "  " : "") + percent;
    }
    if (bytesTotal_ > 0) {
        line += "  " + amount(bytesDone_) + " of " + amount(bytesTotal_);
        if (elapsed >= 0.5 && bytesDone_ > 0)
            line += ", " + amount(static_cast<int64_t>(static_cast<double>(bytesDone_) / elapsed)) + "/s";
    }
    if (share > 0.01 && share < 1 && elapsed >= 1)
        line += ", " + duration(elapsed * (1 - share) / share) + " left";
    // One line: never wider than the terminal, or it would wrap and stay behind.
    const size_t width = terminalWidth();
    if (line.size() >= width) {
        size_t cut = width - 1;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        line.resize(cut);
    }
    std::fputs(("\r\033[K" + line).c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void CliFeedback::setStatus(const std::string& text)
{
    const std::string shown = plainText(text);
    const bool changed = shown != status_;
    status_ = shown;
    if (status_.empty())
        clearLine();
    else
        redraw(changed);
}

void CliFeedback::showGauge(bool visible)
{
    if (visible && !gaugeVisible_ && bytesTotal_ == 0)
        started_ = steadyNow();
    gaugeVisible_ = visible;
    if (!visible)
        clearLine();
    else
        redraw();
}

void CliFeedback::setGaugeMax(int max)
{
    // Nothing is drawn yet; the new scale shows at the next redraw.
    gaugeMax_ = max;
}

void CliFeedback::setGauge(int position)
{
    gauge_ = position;
    redraw();
}

void CliFeedback::setBytes(int64_t done, int64_t total)
{
    if (total > 0 && bytesTotal_ == 0)
        started_ = steadyNow();
    bytesDone_ = done;
    bytesTotal_ = total;
    if (total == 0)
        clearLine();
    else
        redraw(done == 0);
}

void CliFeedback::message(const std::string& text)
{
    clearLine();
    ++messages_;
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::cerr << prefixed(plainText(shown, true)) << std::endl;
}

void CliFeedback::warning(const std::string& text)
{
    clearLine();
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::cerr << prefixed("warning: " + plainText(shown, true)) << std::endl;
}

bool isStreamTarget(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to a FIFO or device counts as a stream. A path that does not
    // exist gives false and is then created as a file.
    return path == "-" || (::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)));
}

bool writeAll(int fd, const void* data, size_t n)
{
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        // write may take fewer bytes than asked, on a pipe for instance, so the pointer and count
        // move by what was really taken.
        const ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

void writeToStream(const std::string& path, const std::function<void(const ByteSink&)>& produce)
{
    // Text still buffered in std::cout must leave first, or it would appear after the bytes
    // written directly to the descriptor.
    std::cout.flush();
    const int fd = path == "-" ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    auto fail = [&](const char* what) {
        // errno is saved before the message is built, as building strings may change it.
        const int err = errno;
        throw FileError(what + (path == "-" ? std::string("the standard output") : path) + ".\n" + std::strerror(err), err);
    };
    if (fd < 0)
        fail("Cannot open file ");
    try {
        produce([&](const uint8_t* p, size_t size) {
            if (!writeAll(fd, p, size))
                fail("Stream write error in ");
        });
    } catch (...) {
        // The descriptor is closed whatever produce throws, but standard output belongs to the
        // whole process and stays open.
        if (fd != STDOUT_FILENO)
            ::close(fd);
        throw;
    }
    // Some file systems report a failed write only at close, so its result counts as well.
    if (fd != STDOUT_FILENO && ::close(fd) != 0) {
        const int err = errno;
        throw FileError("Stream write error in " + path + ".\n" + std::strerror(err), err);
    }
}

void refuseArchiveAsOutput(const HogArchive& hog, const std::string& path)
{
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return; // nothing there yet (or nothing readable): not the archive
    struct stat archive {};
    bool same = false;
    if (hog.seenIdentity().known())
        same = target.st_dev == hog.seenIdentity().device && target.st_ino == hog.seenIdentity().inode;
    else if (::stat(hog.fileName().c_str(), &archive) == 0)
        same = target.st_dev == archive.st_dev && target.st_ino == archive.st_ino;
    if (same)
        throw std::runtime_error("The file " + path + " is the HOG file itself.\nIt was not replaced.");
}

void writeOutput(const std::string& path, const std::string& bytes)
{
    if (!isStreamTarget(path)) {
        writeFileAtomically(path, bytes);
        return;
    }
    writeToStream(path, [&](const ByteSink& write) {
        write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    });
}

bool openForCommand(HogArchive& hog, const std::string& path, bool forWriting)
{
    if (auto* cli = dynamic_cast<CliFeedback*>(&hog.feedback()))
        cli->setFile(path);
    if (forWriting && fileExists(path)) {
        hog.setFile(path);
        if (!hog.holdWriteLock())
            return false;
    }
    hog.allowReadOnly(!forWriting);
    return hog.openHog(path);
}

int findEntryOrThrow(const HogArchive& hog, const std::string& name)
{
    const int index = hog.indexOf(entryNameForLookup(name));
    if (index == -1)
        throw std::runtime_error("no entry " + name + " in " + hog.fileName());
    return index;
}

bool CliFeedback::ask(const std::string& text)
{
    clearLine();
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    shown = plainText(shown, true);
    shown = "tarkun-cli: " + shown; // a question names its file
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

bool CliFeedback::askYesNo(const std::string& text)
{
    return ask(text);
}

bool CliFeedback::askOkCancel(const std::string& text)
{
    return ask(text);
}

std::string CliFeedback::inputBox(const std::string&, const std::string&, const std::string& proposal)
{
    // There is no dialog here, so the caller's proposal is accepted unchanged.
    return proposal;
}

} // namespace tarkun::cli
