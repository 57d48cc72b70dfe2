#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace tarkun::fuzz {

namespace fs = std::filesystem;

namespace {

struct PrivateFolder {
    std::string path;
    PrivateFolder()
    {
        // In memory where the system offers it (/dev/shm): syncs and renames cost nothing there.
        std::error_code ec;
        const fs::path base = ::access("/dev/shm", W_OK | X_OK) == 0 && fs::is_directory("/dev/shm", ec)
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "tarkun-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a private folder");
        path = pattern + "/";
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

const std::string& scratchFolder()
{
    static PrivateFolder folder;
    return folder.path;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = scratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string writeInput(const std::string& name, const std::string& bytes)
{
    return writeInput(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void clearFolder()
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratchFolder(), ec))
        fs::remove_all(entry.path(), ec);
}

} // namespace tarkun::fuzz

namespace tarkun::fuzz {

std::string hogBytes(const std::vector<FuzzEntry>& entries)
{
    std::string out = "DHF";
    for (const FuzzEntry& e : entries) {
        // The field is exactly 13 bytes: "A.TXB" gets 8 zero bytes, and a name of 13 or more
        // characters has no terminator.
        std::string field = e.name.substr(0, 13);
        field.resize(13, '\0');
        out += field;
        const uint32_t size = static_cast<uint32_t>(e.data.size());
        // Low byte first: a size of 300 is written as 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
        out += e.data;
    }
    return out;
}

} // namespace tarkun::fuzz
