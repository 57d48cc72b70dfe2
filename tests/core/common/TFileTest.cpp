/*
 * Runs TFile against a real temporary folder, covering how it reports errors, creates files
 * exclusively, copies ranges and replaces files atomically. Errors are thrown as TFileError, whose
 * text names the path when opening or creating fails. Replacement is judged by content, mode, file
 * type and the number of entries in the folder, so that a half-finished or misplaced write shows
 * up.
 */
#include "common/TFile.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

TEST(TFile, ErrorsNameThePathAndTheReason)
{
    TTempDir dir;
    const std::string missing = dir.File("missing");
    try {
        TFile f(missing, TFile::Mode::Read);
        // FAIL records the failure and leaves the test, so a constructor that does not throw
        // cannot pass.
        FAIL();
    } catch (const TFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing + ".\nNo such file or directory");
        EXPECT_EQ(e.Code(), ENOENT);
    }
    try {
        TFile f(dir.File("no/such"), TFile::Mode::Create);
        FAIL();
    } catch (const TFileError& e) {
        // The text must begin with the path message; the system's reason behind it is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file " + dir.File("no/such") + ".", 0), 0u);
    }

    WriteFile(dir.File("short"), "abc");
    TFile f(dir.File("short"), TFile::Mode::Read);
    char buffer[8];
    // Eight bytes are asked for at offset 1 of a file of three, and the count returned says that
    // two came.
    EXPECT_EQ(f.ReadAt(1, buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    try {
        // The exact form turns the same shortage into an error, as four bytes are more than the
        // file has.
        f.ReadExact(buffer, 4);
        FAIL();
    } catch (const TFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Stream read error");
    }
}

TEST(TFile, CreateExclusiveNeverReusesOrFollows)
{
    TTempDir dir;
    WriteFile(dir.File("target"), "keep");
    // An existing file and a link to it must both be refused with EEXIST.
    std::filesystem::create_symlink(dir.File("target"), dir.File("link"));
    for (const char* name : {"target", "link"}) {
        try {
            TFile f(dir.File(name), TFile::Mode::CreateExclusive);
            FAIL() << name;
        } catch (const TFileError& e) {
            EXPECT_EQ(e.Code(), EEXIST) << name;
        }
    }
    // The refused attempts must not have emptied the target.
    EXPECT_EQ(ReadFile(dir.File("target")), "keep");
    TFile fresh(dir.File("fresh"), TFile::Mode::CreateExclusive);
    struct stat st {};
    ::fstat(fresh.Descriptor(), &st);
    // The mode is masked to its permission bits, as st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(TFile, CopyFromMovesExactRangesAndReportsAShortSource)
{
    TTempDir dir;
    std::string data(3 << 20, '\0');
    // 131 and 251 share no factor, so 251 different values pass before the pattern starts again.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 131 % 251);
    WriteFile(dir.File("src"), data);
    TFile src(dir.File("src"), TFile::Mode::Read);
    TFile out(dir.File("out"), TFile::Mode::Create);
    out.Write("head");
    // Ten bytes are left out at each end, so a copy that ignored the source's position or the
    // length would show.
    src.Seek(10);
    out.CopyFrom(src, static_cast<int64_t>(data.size()) - 20);
    EXPECT_EQ(src.Position(), static_cast<int64_t>(data.size()) - 10);
    // The first copy stopped 10 bytes before the end, so 11 cannot be had.
    EXPECT_THROW(out.CopyFrom(src, 11), TFileError); // 10 bytes left
    out.Close();
    std::string got = ReadFile(dir.File("out"));
    // The comparison stops after "head" and the first copy; what the failed copy wrote behind them
    // is not fixed here.
    EXPECT_EQ(got.substr(0, 4 + data.size() - 20), "head" + data.substr(10, data.size() - 20));
}

TEST(TFile, WriteFileAtomicallyKeepsModeAndLeavesNoTemporaryFile)
{
    TTempDir dir;
    const std::string path = dir.File("settings.ini");
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    // Replacing the file must keep the mode set just above, not the default for a new file.
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The folder for this path does not exist, so there is nowhere to write even a temporary file.
    EXPECT_THROW(WriteFileAtomically(dir.File("no/such/file"), "x"), TFileError);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // Counting after the failed call as well covers leftovers of both outcomes.
    EXPECT_EQ(files, 1u);

    // Through a link: the target gets the bytes, the link stays a link.
    std::filesystem::create_directory(dir.Path() / "real");
    const std::string target = dir.File("real/target.ini");
    WriteFile(target, "old");
    const std::string link = dir.File("link.ini");
    std::filesystem::create_symlink(target, link);
    WriteFileAtomically(link, "via link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "via link");
    // The default-built iterator is the end of the listing, so the distance is the number of
    // entries: the target alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "real"),
                            std::filesystem::directory_iterator()),
              1);

    // A read-only file is not replaced, as it could not be written in place.
    ::chmod(dir.Path().c_str(), 0777);
    ::chmod((dir.Path() / "real").c_str(), 0777); // only the file refuses
    ::chmod(target.c_str(), 0444);
    // The permission bits do not stop root, hence the call without privileges. A result of 1 means
    // that the read-only file was written, 2 that the refusal had another text.
    EXPECT_EQ(RunUnprivileged([&] {
                  try {
                      WriteFileAtomically(target, "new");
                  } catch (const TFileError& e) {
                      return std::string(e.what()).rfind("Cannot create file " + target + ".", 0) == 0 ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    EXPECT_EQ(ReadFile(target), "via link");
}

TEST(TFile, WriteFileAtomicallyReplacesNoFifoOrFolder)
{
    TTempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.File("link");
    std::filesystem::create_symlink(fifo, link);
    std::filesystem::create_directory(dir.Path() / "folder");
    // The link leads to the fifo, so following links must not get round the check for a plain
    // file.
    for (const std::string& path : {fifo, link, dir.File("folder")})
        EXPECT_THROW(WriteFileAtomically(path, "x"), TFileError) << path;
    struct stat st {};
    // The fifo is examined by its own name, without following a link.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
    // A refused write must not leave a fourth entry behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 3);
}

} // namespace
} // namespace tarkun::test
