/*
 * Checks how files are replaced, read and appended to on a real disk, and how JSON documents are
 * loaded on top of that. Each test works in a temporary folder of its own and looks at the
 * resulting names, bytes and inodes as well as at the returned status. Crashes are played by a
 * fault hook that stops a replacement at a chosen stage, so a test can look at what a dead process
 * would have left behind. That hook is shared state: it has to be cleared before a later write is
 * expected to succeed. The JSON tests plant good and damaged files first and then check which copy
 * was used, what was logged and what was refused.
 */
#include "platform/Files.h"
#include "platform/JsonFile.h"

#include "engine/Log.h"
#include "support/ReplacementCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::ReplacementCounter;
using testing_support::TempDir;

namespace {

// Simulates a crash at one stage of every replacement while it lives.
struct CrashAt {
    // The hook answers true only for the chosen stage, which makes the write under way fail there.
    // It ignores the path, so every replacement is hit, whichever file it is for.
    explicit CrashAt(platform::ReplaceStage stage) {
        platform::testing_hooks::SetReplaceFault([stage](platform::ReplaceStage s, const fs::path&) { return s == stage; });
    }
    // Sets the hook to null and does not put back an earlier one, so two of these must not
    // overlap.
    ~CrashAt() { platform::testing_hooks::SetReplaceFault(nullptr); }
};

// Five saves with three backups push the oldest text out: the file holds "five", the backups
// "four", "three" and "two", and "one" is gone.
TEST(Files, ReplacesContentsAndKeepsRotatingBackups) {
    TempDir dir;
    fs::path file = dir / "sub/Save.json";
    // The folder "sub" does not exist yet, so the first write also has to create it.
    for (const char* text : {"one", "two", "three", "four", "five"})
        ASSERT_TRUE(platform::WriteFileAtomically(file, text, {.backups = 3}).ok());

    EXPECT_EQ(platform::ReadFile(file).value(), "five");
    EXPECT_EQ(dir.Read("sub/Save.json.bak1"), "four");
    EXPECT_EQ(dir.Read("sub/Save.json.bak2"), "three");
    EXPECT_EQ(dir.Read("sub/Save.json.bak3"), "two");
    EXPECT_FALSE(fs::exists(platform::BackupPath(file, 4)));
    EXPECT_FALSE(fs::exists(dir / "sub/Save.json.tmp"));
}

// At both stages the new text is already on disk under the temporary name but has not taken the
// place of the file, so a reader must still find "old".
TEST(Files, CrashAtEitherStageLeavesTheOldFileWhole) {
    for (auto stage : {platform::ReplaceStage::TemporaryWritten, platform::ReplaceStage::BackupsRotated}) {
        SCOPED_TRACE(static_cast<int>(stage));
        TempDir dir;
        fs::path file = dir / "Save.json";
        ASSERT_TRUE(platform::WriteFileAtomically(file, "old").ok());
        {
            // Lives in a block of its own so that the hook is cleared before the file is read and
            // saved again below.
            CrashAt crash(stage);
            platform::Status s = platform::WriteFileAtomically(file, "new");
            EXPECT_FALSE(s.ok());
            EXPECT_NE(s.error().find(file.string()), std::string::npos) << s.error();
        }
        EXPECT_EQ(platform::ReadFile(file).value(), "old");
        // The next save after the "restart" succeeds over the left-over temporary file.
        ASSERT_TRUE(platform::WriteFileAtomically(file, "newer").ok());
        EXPECT_EQ(platform::ReadFile(file).value(), "newer");
        // A successful save leaves no temporary file, even when it started with one left by the
        // failed save.
        EXPECT_FALSE(fs::exists(dir / "Save.json.tmp"));
    }
}

TEST(Files, ErrorsNameThePath) {
    TempDir dir;
    auto missing = platform::ReadFile(dir / "nope.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find((dir / "nope.json").string()), std::string::npos);

    // A regular file stands where the parent folder should be, so the folder cannot be created and
    // the write has to fail.
    dir.Write("blocker", "a file, not a folder");
    platform::Status s = platform::WriteFileAtomically(dir / "blocker/x.json", "x");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("blocker"), std::string::npos) << s.error();
}

// A sparse file: as big as asked, without taking the disk space.
fs::path SizedFile(const TempDir& dir, const std::string& name, std::uintmax_t size) {
    // Created empty and then stretched, so the size is reported in full while no data blocks are
    // filled.
    fs::path file = dir.Write(name, "");
    fs::resize_file(file, size);
    return file;
}

// A path from outside can lead to something endless, blocking or huge. Each such case has to fail
// with an error that names both the path and the reason.
TEST(Files, OnlyARegularFileOfBoundedSizeIsRead) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> make;
        const char* problem;
    };
    // The last case asks for 300 * 1024 * 1024 = 314572800 bytes against a cap of 16777216, and
    // both numbers must appear in the message.
    const Case refused[] = {
        {"named pipe",
         [](const TempDir& dir) {
             fs::path fifo = dir / "Save.json";
             // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has
             // to return a path. Nobody opens the pipe for writing, so a plain blocking open for
             // reading would hang the test here.
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             return fifo;
         },
         "not a regular file (a named pipe)"},
        {"link to a device",
         [](const TempDir& dir) {
             fs::path link = dir / "settings.json";
             // The link is followed before the kind is judged: the message speaks of the character
             // device it leads to, not of a link.
             fs::create_symlink("/dev/null", link);
             return link;
         },
         "not a regular file (a character device)"},
        {"folder", [](const TempDir& dir) { return dir.Write("levels/x", "").parent_path(); },
         "not a regular file (a folder)"},
        {"file over the cap",
         [](const TempDir& dir) { return SizedFile(dir, "LevelData.json", 300u * 1024u * 1024u); },
         "314572800 bytes is more than the 16777216"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path path = c.make(dir);
        platform::Result<std::string> read = platform::ReadFile(path);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
        EXPECT_NE(read.error().find(c.problem), std::string::npos) << read.error();
    }

    TempDir dir;
    // The cap itself is still allowed; only a larger file is refused.
    platform::Result<std::string> atCap = platform::ReadFile(SizedFile(dir, "big.json", platform::kMaxReadFileBytes));
    ASSERT_TRUE(atCap.ok()) << atCap.error();
    EXPECT_EQ(atCap.value().size(), platform::kMaxReadFileBytes);
}

TEST(Files, AbortedWriterLeavesNothingBehind) {
    TempDir dir;
    fs::path file = dir / "LevelData.json";
    {
        // Goes out of scope with data written but the replacement never completed, so its
        // destructor has to remove the temporary file.
        platform::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(file).ok());
        ASSERT_TRUE(writer.Write("partial").ok());
    }
    // An empty folder rules out both the target and a temporary file under whatever name.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Gives 0 when the file cannot be examined. Putting another file in place by renaming changes the
// inode behind the name, so an equal number shows that the file was left alone.
ino_t InodeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Skipping an unchanged write matters for the backups: rotating on every save would soon fill them
// with copies of the same text.
TEST(ReplacedFile, TheSameBytesAgainAreNotWrittenAndKeepNoBackup) {
    TempDir dir;
    platform::ReplacedFile file(dir / "Save.json");
    ASSERT_TRUE(file.Write("one", {.backups = 3}).ok());
    EXPECT_FALSE(file.lastWriteSkipped());
    const ino_t written = InodeOf(file.path());

    // Starts after the first write, so the counts below cover only the repeated "one" and then
    // "two".
    ReplacementCounter counter;
    ASSERT_TRUE(file.Write("one", {.backups = 3}).ok());
    EXPECT_TRUE(file.lastWriteSkipped());
    EXPECT_EQ(counter.replacements, 0);
    EXPECT_EQ(InodeOf(file.path()), written);
    EXPECT_FALSE(fs::exists(platform::BackupPath(file.path(), 1)));

    ASSERT_TRUE(file.Write("two", {.backups = 3}).ok());
    EXPECT_FALSE(file.lastWriteSkipped());
    EXPECT_EQ(counter.replacements, 1);
    EXPECT_EQ(dir.Read("Save.json"), "two");
    // The backup is the copy that "two" replaced; the skipped write in between added none.
    EXPECT_EQ(dir.Read("Save.json.bak1"), "one");
}

// Having written the same bytes before is not reason enough to skip. The file on disk must also
// still be the one that the last write left, and each case breaks that in its own way.
TEST(ReplacedFile, TheSameBytesAreWrittenAgainOnceTheFileIsNotAsTheLastWriteLeftIt) {
    struct Case {
        const char* name;
        // Runs between two writes of "one" and disturbs the file, or the writer's knowledge of it.
        std::function<void(const TempDir&, platform::ReplacedFile&)> meanwhile;
    };
    const Case cases[] = {
        {"removed", [](const TempDir& dir, platform::ReplacedFile&) { fs::remove(dir / "Save.json"); }},
        {"replaced by another writer with the same bytes",
         [](const TempDir& dir, platform::ReplacedFile&) {
             // The contents are equal afterwards, so comparing bytes alone would not notice that
             // another writer put a new file in place.
             EXPECT_TRUE(platform::WriteFileAtomically(dir / "Save.json", "one", {.backups = 0}).ok());
         }},
        {"cut short in place", [](const TempDir& dir, platform::ReplacedFile&) { fs::resize_file(dir / "Save.json", 1); }},
        // Whatever a failed replacement left, it is not trusted to hold the last bytes written.
        {"a write failed",
         [](const TempDir&, platform::ReplacedFile& file) {
             // Ends with the lambda, so the write that follows in the loop runs without the fault.
             CrashAt crash(platform::ReplaceStage::BackupsRotated);
             EXPECT_FALSE(file.Write("two").ok());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        platform::ReplacedFile file(dir / "Save.json");
        ASSERT_TRUE(file.Write("one").ok());
        c.meanwhile(dir, file);

        // Created after the disturbance, so the other writer's own replacement is not counted.
        ReplacementCounter counter;
        ASSERT_TRUE(file.Write("one").ok());
        EXPECT_FALSE(file.lastWriteSkipped());
        EXPECT_EQ(counter.replacements, 1);
        EXPECT_EQ(dir.Read("Save.json"), "one");
    }
}

// With no backups asked for, the replaced copy stays under the temporary name and the next write
// reuses it. That must not damage a backup or a file that a link points to.
TEST(ReplacedFile, TheOldCopyIsWrittenOverNextTimeButNeverThroughABackupOrALink) {
    TempDir dir;
    platform::ReplacedFile file(dir / "sub/Save.json");
    // The first text is longer than the later ones, so a tail left over from reusing an old copy
    // would show up in the contents.
    for (const char* text : {"a long first copy", "two", "three", "four", "five"})
        ASSERT_TRUE(file.Write(text, {.backups = 3}).ok());
    EXPECT_EQ(dir.Read("sub/Save.json"), "five");
    EXPECT_EQ(dir.Read("sub/Save.json.bak1"), "four");
    EXPECT_EQ(dir.Read("sub/Save.json.bak2"), "three");
    EXPECT_EQ(dir.Read("sub/Save.json.bak3"), "two");

    ASSERT_TRUE(file.Write("six", {.backups = 0}).ok());
    // After "six" the swap has left "five" under the temporary name. Writing "7" over it without
    // cutting it to length would give "7ive".
    ASSERT_TRUE(file.Write("7", {.backups = 0}).ok());
    EXPECT_EQ(dir.Read("sub/Save.json"), "7");
    EXPECT_EQ(dir.Read("sub/Save.json.tmp"), "six");  // the swapped-out copy, for the next write
    // Zero backups means that none is added and the existing ones are not rotated: this is still
    // "four", not "five".
    EXPECT_EQ(dir.Read("sub/Save.json.bak1"), "four");

    dir.Write("elsewhere", "not ours");
    fs::remove(dir / "sub/Save.json.tmp");
    // Opening the temporary name and following the link would overwrite "elsewhere", which must
    // keep its text.
    fs::create_symlink(dir / "elsewhere", dir / "sub/Save.json.tmp");
    ASSERT_TRUE(file.Write("eight", {.backups = 0}).ok());
    EXPECT_EQ(dir.Read("sub/Save.json"), "eight");
    EXPECT_EQ(dir.Read("elsewhere"), "not ours");
}

// Two writes come first so that an old copy is there to be reused; the third is stopped halfway
// and may spoil that copy, but not the file itself.
TEST(ReplacedFile, ACrashWhileTheOldCopyIsWrittenOverLeavesTheFileWhole) {
    for (auto stage : {platform::ReplaceStage::TemporaryWritten, platform::ReplaceStage::BackupsRotated}) {
        SCOPED_TRACE(static_cast<int>(stage));
        TempDir dir;
        platform::ReplacedFile file(dir / "Save.json");
        ASSERT_TRUE(file.Write("the first copy", {.backups = 0}).ok());
        ASSERT_TRUE(file.Write("second", {.backups = 0}).ok());
        {
            CrashAt crash(stage);
            EXPECT_FALSE(file.Write("third", {.backups = 0}).ok());
        }
        EXPECT_EQ(dir.Read("Save.json"), "second");
        ASSERT_TRUE(file.Write("fourth", {.backups = 0}).ok());
        EXPECT_EQ(dir.Read("Save.json"), "fourth");
    }
}

// The newline is added by the call, not by the caller, and the missing "log" folder is created on
// the first use.
TEST(Files, AppendLineAddsWholeLines) {
    TempDir dir;
    ASSERT_TRUE(platform::AppendLine(dir / "log/events.jsonl", "{\"a\":1}").ok());
    ASSERT_TRUE(platform::AppendLine(dir / "log/events.jsonl", "{\"b\":2}").ok());
    EXPECT_EQ(dir.Read("log/events.jsonl"), "{\"a\":1}\n{\"b\":2}\n");
}

// The document is cut off and so is the newest backup, so the loader has to go past bak1 and take
// bak2.
TEST(JsonDocument, CorruptFileIsMovedAsideAndTheNewestGoodBackupUsed) {
    TempDir dir;
    fs::path file = dir / "doc.json";
    dir.Write("doc.json.bak1", "{broken");
    dir.Write("doc.json.bak2", "{\"from\": \"bak2\"}");
    dir.Write("doc.json", "{\"truncated\": ");
    // Has to exist before the load, since it collects the lines logged from then on.
    engine::LogCapture log;

    platform::LoadedJson loaded = platform::LoadJsonDocument(file, "test");

    EXPECT_EQ(loaded.source, platform::JsonSource::Backup);
    EXPECT_EQ(loaded.value["from"], "bak2");
    // The damaged file is renamed, not copied, and loading does not write the backup's contents
    // into its place.
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("doc.json.corrupt-")) {
            ++aside;
            // The moved copy keeps its bytes, so the player's data can still be looked at by hand.
            EXPECT_EQ(platform::ReadFile(entry.path()).value(), "{\"truncated\": ");
        }
    EXPECT_EQ(aside, 1);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
}

// What is not a regular file is not treated as corrupt: it is neither renamed nor read, and the
// result is the same as for a missing file, with one log line to explain it.
TEST(JsonDocument, ANamedPipeInTheFilesPlaceIsLeftAloneAndGivesNothing) {
    TempDir dir;
    fs::path file = dir / "prefs.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    engine::LogCapture log;

    platform::LoadedJson loaded = platform::LoadJsonDocument(file, "preferences");

    EXPECT_EQ(loaded.source, platform::JsonSource::Missing);
    EXPECT_TRUE(fs::is_fifo(file));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string() + ": not a regular file"), std::string::npos)
        << log.lines()[0].text;
}

// Builds arrays inside one another, so Nested(2) is "[[]]" and the deepest level equals the
// argument.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonDocument, NestingPastTheCapIsRefusedAsItIsRead) {
    struct Case {
        std::string text;
        bool parses;
    };
    constexpr size_t kCap = platform::kMaxJsonDepth;
    // The enclosing object counts as a level too. With a cap of 64, an object around 63 arrays is
    // just allowed and one around 64 arrays is one level too deep.
    const Case cases[] = {
        {Nested(kCap), true},
        {"{\"a\": " + Nested(kCap - 1) + "}", true},
        {Nested(kCap + 1), false},
        {"{\"a\": " + Nested(kCap) + "}", false},
        {"{\"a\": " + Nested(200000) + "}", false},  // would exhaust the stack when copied
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, as the longest text would otherwise put 400000 brackets into a
        // failure message.
        SCOPED_TRACE(c.text.substr(0, 80));
        platform::Result<nlohmann::json> parsed = platform::ParseJson(c.text);
        EXPECT_EQ(parsed.ok(), c.parses);
        if (!c.parses) {
            // The number is spelled out here, so this text has to change together with
            // kMaxJsonDepth.
            EXPECT_EQ(parsed.error(), "arrays and objects nested more than 64 deep");
        }
    }
}

TEST(JsonDocument, MissingFileIsNotRestoredFromBackups) {
    // A file removed on purpose (a reset by hand) starts afresh.
    TempDir dir;
    // A usable backup is there, which shows that the result below comes from the missing main file
    // and not from a lack of copies.
    dir.Write("doc.json.bak1", "{\"old\": 1}");
    platform::LoadedJson loaded = platform::LoadJsonDocument(dir / "doc.json", "test");
    EXPECT_EQ(loaded.source, platform::JsonSource::Missing);
    EXPECT_TRUE(loaded.value.is_null());
}

// A name counts as repeated only within one object. Each occurrence after the first is listed, so
// three "x" in "c" give "/c/x" twice, while the "x" in "a" does not count against them.
TEST(JsonParse, RepeatedMemberNamesAreListedWhereTheyStand) {
    struct Case {
        const char* text;
        std::vector<std::string> repeated;  // as JSON pointers
    };
    // Array positions count from zero and are part of the pointer: in "/b/1/y" the object is the
    // second element of "b".
    const std::vector<Case> cases = {
        {R"({"a": 1, "b": 2})", {}},
        {R"({"a": 1, "a": 2})", {"/a"}},
        {R"({"a": {"x": 1}, "b": [1, {"y": 1, "y": 2}], "c": {"x": 1, "x": 2, "x": 3}})", {"/b/1/y", "/c/x", "/c/x"}},
        {R"({"L": {"0": {"W": [{}, {"n": 1}, {"n": 1, "r": 1, "n": 2}]}}})", {"/L/0/W/2/n"}},
        {R"([{"k": 1}, {"k": 1}, [[], {"k": 1, "k": 2}]])", {"/2/1/k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so that pointers from an earlier text cannot slip into the
        // comparison.
        std::vector<nlohmann::json::json_pointer> repeated;
        platform::Result<nlohmann::json> doc = platform::ParseJson(c.text, repeated);
        ASSERT_TRUE(doc.ok()) << doc.error();
        EXPECT_EQ(doc.value(), nlohmann::json::parse(c.text));  // the document itself is read as ever
        std::vector<std::string> where;
        for (const auto& p : repeated) where.push_back(p.to_string());
        EXPECT_EQ(where, c.repeated);
    }
    std::vector<nlohmann::json::json_pointer> repeated;
    // Noticing a repeated name does not hide a syntax error: a text that breaks off is still
    // refused.
    EXPECT_FALSE(platform::ParseJson(R"({"a": 1, "a": )", repeated).ok());
}

}  // namespace
