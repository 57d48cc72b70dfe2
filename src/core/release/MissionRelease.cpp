#include "release/MissionRelease.h"

#include "common/UserText.h"
#include "hog/HogArchive.h"
#include "hog/NameHelpers.h"
#include "release/MissionInstall.h"

#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace tarkun {

namespace {

// The zip library and the compressors it needs are loaded on the first release or zip read,
// not with every program that links the core (the command-line tool starts for each command).
#define TARKUN_ZIP_CALLS(X) X(archive_entry_free) X(archive_entry_new) X(archive_entry_pathname) X(archive_entry_set_filetype) X(archive_entry_set_gid) X(archive_entry_set_pathname) X(archive_entry_set_perm) X(archive_entry_set_size) X(archive_entry_set_uid) X(archive_error_string) X(archive_read_data) X(archive_read_free) X(archive_read_new) X(archive_read_next_header) X(archive_read_open_filename) X(archive_read_support_format_zip) X(archive_write_close) X(archive_write_data) X(archive_write_free) X(archive_write_header) X(archive_write_new) X(archive_write_open) X(archive_write_set_bytes_in_last_block) X(archive_write_set_format_zip) X(archive_write_zip_set_compression_deflate)

struct ZipCalls {
#define TARKUN_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    TARKUN_ZIP_CALLS(TARKUN_ZIP_POINTER)
#undef TARKUN_ZIP_POINTER
};

const char* const ZipLibrary = "libarchive.so." TARKUN_LIBARCHIVE_SOVERSION;

// Throws FileError when the library or one of its calls is missing.
const ZipCalls& zip()
{
    static const ZipCalls* const calls = []() -> const ZipCalls* {
        void* library = ::dlopen(ZipLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static ZipCalls loaded;
        bool complete = true;
#define TARKUN_ZIP_LOOKUP(name)                                                  \
    loaded.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)); \
    complete = complete && loaded.name != nullptr;
        TARKUN_ZIP_CALLS(TARKUN_ZIP_LOOKUP)
#undef TARKUN_ZIP_LOOKUP
        return complete ? &loaded : nullptr;
    }();
    if (!calls)
        throw FileError(userText("release.zip.noLibrary", "The zip library %1 cannot be loaded.").arg(ZipLibrary));
    return *calls;
}

} // namespace


namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

bool hasExtension(const std::string& name, const std::initializer_list<const char*> exts)
{
    const std::string l = lower(name);
    for (const char* e : exts) {
        const size_t n = std::strlen(e);
        if (l.size() >= n && l.compare(l.size() - n, n, e) == 0)
            return true;
    }
    return false;
}

const char* gameName(DescentVersion v)
{
    switch (v) {
    case DescentVersion::Descent1:
        return "Descent I";
    case DescentVersion::Vertigo:
        return "Descent II with the Vertigo add-on";
    default:
        return "Descent II";
    }
}

constexpr size_t MaxAuthorReadme = 64 * 1024;

[[noreturn]] void fail(struct archive* a, const std::string& path)
{
    throw FileError(userText("release.zip.writeFailed", "Cannot write the zip %1.\n%2").arg(path, zip().archive_error_string(a)));
}

// Where the zip's bytes go: the file, the first failure kept for after the close. libarchive
// is always told the bytes went, as a failed write leaves its compressor unfreed.
struct ZipSink {
    File& out;
    std::optional<FileError> error;
};

la_ssize_t writeToSink(struct archive*, void* data, const void* buffer, size_t n)
{
    auto& sink = *static_cast<ZipSink*>(data);
    if (!sink.error) {
        try {
            sink.out.write(buffer, n);
        } catch (const FileError& e) {
            sink.error = e;
        }
    }
    return static_cast<la_ssize_t>(n);
}

} // namespace

std::string readmeNameFor(const std::string& archiveName)
{
    const std::string base = hogBaseName(archiveName);
    const bool upper = archiveName.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    return base + (upper ? ".TXT" : ".txt");
}

std::string authorReadme(HogArchive& hog)
{
    const std::string folder = folderPart(hog.fileName());
    const std::string base = hogBaseName(hog.fileName());
    for (const std::string& name : {std::string("readme.txt"), base + ".txt"})
        for (const std::string& path : filesNamedIgnoringCase(folder.empty() ? "." : folder, name)) {
            try {
                std::string text = readWholeFile(path);
                return text.substr(0, MaxAuthorReadme);
            } catch (const FileError&) {
            }
        }
    for (const std::string& name : {std::string("readme.txt"), base + ".txt"}) {
        const int index = hog.indexOf(name);
        if (index <= 0)
            continue;
        if (std::optional<File> f = hog.openEntry(index)) {
            std::string text(static_cast<size_t>(std::min<int64_t>(hog.entry(index).size, MaxAuthorReadme)), '\0');
            f->readExact(text.data(), text.size());
            return text;
        }
    }
    return {};
}

std::string releaseReadme(const ReadmeFacts& facts)
{
    const MissionInfo& info = facts.info;
    std::string out;
    auto line = [&](const std::string& s) { out += s + "\r\n"; };
    const std::string name = info.longName.empty() ? hogBaseName(facts.archiveName) : info.longName;
    line(name);
    line(std::string(name.size(), '='));
    line("");
    line(std::string("Game: ") + gameName(info.version));
    if (!info.revision.empty())
        line("Version: " + info.revision);
    if (!info.author.empty())
        line("Author: " + info.author);
    if (!info.eMail.empty())
        line("E-mail: " + info.eMail);
    if (!info.webSite.empty())
        line("Web site: " + info.webSite);
    line(std::string("Type: ") + (info.missionType == MissionType::Anarchy ? "anarchy (multiplayer only)" : "normal"));
    line("");
    line("Levels: " + std::to_string(info.levels.size()));
    for (size_t i = 0; i < info.levels.size(); ++i)
        line("  " + std::to_string(i + 1) + ". " + info.levels[i].name);
    if (!info.secretLevels.empty()) {
        line("Secret levels: " + std::to_string(info.secretLevels.size()));
        for (size_t i = 0; i < info.secretLevels.size(); ++i) {
            std::string from;
            for (size_t k = 0; k < info.levels.size(); ++k)
                if (info.levels[k].secretLink == static_cast<int>(i))
                    from = " (reached from level " + std::to_string(k + 1) + ")";
            line("  " + info.secretLevels[i] + from);
        }
    }
    line("");

    std::vector<std::string> needs;
    needs.push_back(info.version == DescentVersion::Descent1
                        ? "the full Descent I game data (descent.hog, descent.pig)"
                        : "the full Descent II game data (descent2.hog, descent2.ham, the .pig files)");
    if (info.version == DescentVersion::Vertigo)
        needs.push_back("the Vertigo add-on (d2x.hog, d2x.mn2)");
    auto any = [&](std::initializer_list<const char*> exts) {
        return std::any_of(facts.entries.begin(), facts.entries.end(),
                           [&](const std::string& e) { return hasExtension(e, exts); });
    };
    if (info.version != DescentVersion::Descent1 && any({".rdl", ".sdl"}))
        needs.push_back("the Descent I game data as well, for its Descent I levels");
    if (any({".hxm", ".ham", ".v-ham"}))
        needs.push_back("nothing more for its custom robots: they come in the archive");
    if (any({".pog", ".dtx"}))
        needs.push_back("nothing more for its custom textures: they come in the archive");
    if (any({".hmp", ".sng", ".ogg", ".mp3", ".flac", ".mid"}))
        needs.push_back("nothing more for its own music: it comes in the archive");
    line("It needs:");
    for (const std::string& n : needs)
        line("  - " + n);
    line("");
    line("How to install:");
    line("  Unzip this file into the game's missions folder (for example");
    line(std::string("  ~/.") + (info.version == DescentVersion::Descent1 ? "d1x" : "d2x") +
         "-rebirth/missions/), so that " + facts.archiveName + " and " + facts.missionFileName);
    line("  sit side by side there. Start the game, choose New Game and pick \"" + name + "\".");
    if (!facts.authorText.empty()) {
        line("");
        line("From the author:");
        line("");
        std::string text = facts.authorText;
        std::string norm;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            if (text[i] == '\n' || text[i] == '\r')
                norm += "\r\n";
            else
                norm += text[i];
        }
        out += norm;
        if (norm.size() < 2 || norm.compare(norm.size() - 2, 2, "\r\n") != 0)
            out += "\r\n";
    }
    return out;
}

void writeReleaseZip(const std::string& path, const std::vector<ZipMember>& members)
{
    writeFileAtomically(path, [&](File& out) {
        ZipSink sink{out, std::nullopt};
        std::unique_ptr<struct archive, decltype(&archive_write_free)> a(zip().archive_write_new(), zip().archive_write_free);
        if (!a || zip().archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
            zip().archive_write_zip_set_compression_deflate(a.get()) != ARCHIVE_OK ||
            zip().archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
            zip().archive_write_open(a.get(), &sink, nullptr, writeToSink, nullptr) != ARCHIVE_OK)
            fail(a.get(), path);
        for (const ZipMember& m : members) {
            std::optional<File> in;
            int64_t size = static_cast<int64_t>(m.bytes.size());
            if (m.bytes.empty() && !m.path.empty()) {
                in.emplace(m.path, File::Mode::Read);
                size = in->size();
            }
            std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)> e(zip().archive_entry_new(),
                                                                                   zip().archive_entry_free);
            zip().archive_entry_set_pathname(e.get(), m.name.c_str());
            zip().archive_entry_set_filetype(e.get(), AE_IFREG);
            zip().archive_entry_set_perm(e.get(), 0644);
            zip().archive_entry_set_size(e.get(), size);
            // No time: the zip then holds the DOS format's first day, 1980-01-01, and no
            // extended time field. A time of our choosing would be stored in local time and
            // differ from one time zone to the next.
            zip().archive_entry_set_uid(e.get(), 0);
            zip().archive_entry_set_gid(e.get(), 0);
            if (zip().archive_write_header(a.get(), e.get()) != ARCHIVE_OK)
                fail(a.get(), path);
            if (in) {
                std::vector<char> buffer(1 << 16);
                for (size_t n; (n = in->readSome(buffer.data(), buffer.size())) > 0;)
                    if (zip().archive_write_data(a.get(), buffer.data(), n) != static_cast<la_ssize_t>(n))
                        fail(a.get(), path);
            } else if (!m.bytes.empty() &&
                       zip().archive_write_data(a.get(), m.bytes.data(), m.bytes.size()) !=
                           static_cast<la_ssize_t>(m.bytes.size())) {
                fail(a.get(), path);
            }
        }
        if (zip().archive_write_close(a.get()) != ARCHIVE_OK)
            fail(a.get(), path);
        if (sink.error)
            throw *sink.error;
    });
}

namespace {

template <typename Each>
void readZip(const std::string& path, Each each)
{
    std::unique_ptr<struct archive, decltype(&archive_read_free)> a(zip().archive_read_new(), zip().archive_read_free);
    zip().archive_read_support_format_zip(a.get());
    if (zip().archive_read_open_filename(a.get(), path.c_str(), 1 << 16) != ARCHIVE_OK)
        throw FileError(userText("release.zip.readFailed", "Cannot read the zip %1.\n%2").arg(path, zip().archive_error_string(a.get())));
    struct archive_entry* e = nullptr;
    int rc;
    while ((rc = zip().archive_read_next_header(a.get(), &e)) == ARCHIVE_OK)
        each(a.get(), e);
    if (rc != ARCHIVE_EOF)
        throw FileError(userText("release.zip.readFailed", "Cannot read the zip %1.\n%2").arg(path, zip().archive_error_string(a.get())));
}

} // namespace

void unpackZip(const std::string& path, const std::string& folder)
{
    readZip(path, [&](struct archive* a, struct archive_entry* e) {
        const std::string name = zip().archive_entry_pathname(e);
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            throw FileError(userText("release.zip.folderMember", "The zip %1 holds a member in a folder: %2").arg(path, name));
        std::string bytes;
        char buffer[1 << 14];
        for (la_ssize_t n; (n = zip().archive_read_data(a, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(n));
        File out(folder + "/" + name, File::Mode::CreateExclusive);
        out.write(bytes);
    });
}

bool ReleasePlan::hasError() const
{
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; });
}

std::vector<ZipMember> ReleasePlan::members(const std::string& readmeText) const
{
    return {{facts.archiveName, staged.archivePath, {}},
            {facts.missionFileName, staged.missionPath, {}},
            {readmeNameFor(facts.archiveName), {}, readmeText}};
}

std::unique_ptr<ReleasePlan> prepareRelease(HogArchive& hog, const std::string& tempBase)
{
    Feedback& fb = hog.feedback();
    auto plan = std::make_unique<ReleasePlan>();
    std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return nullptr;
    plan->source = std::move(*source);
    try {
        plan->stage = std::make_unique<TempFolder>(tempBase, "tarkun-release.", true);
        plan->stage->addFile(fileNamePart(hog.fileName()));
        plan->stage->addFile(plan->source.missionFileName);
    } catch (const FileError& e) {
        fb.error(e.what());
        return nullptr;
    }
    std::optional<StagedMission> staged = stageMission(hog, plan->source, plan->stage->path(), true, fb);
    if (!staged)
        return nullptr;
    plan->staged = *staged;
    HogArchive released(fb);
    released.setFile(staged->archivePath);
    if (!released.analyse())
        return nullptr;
    std::optional<std::vector<Finding>> findings = checkMission(released);
    if (!findings)
        return nullptr;
    plan->findings = std::move(*findings);
    plan->facts.info = plan->source.info;
    plan->facts.archiveName = fileNamePart(hog.fileName());
    plan->facts.missionFileName = plan->source.missionFileName;
    for (int i = 1; i <= released.entryCount(); ++i)
        plan->facts.entries.push_back(released.entry(i).name);
    plan->facts.authorText = authorReadme(hog);
    plan->readme = releaseReadme(plan->facts);
    return plan;
}

} // namespace tarkun
