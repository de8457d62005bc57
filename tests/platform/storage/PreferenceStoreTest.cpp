/*
 * Checks that preferences survive closing, crashing and damage, by saving with one store object
 * and reading the file again with another. Values are changed in memory and reach the disk on an
 * explicit save or when the store closes. The tests therefore take care over when a store is
 * destroyed and when a second one is opened on the same path. Reopening matters, because a check
 * on the same object would only show what it holds in memory.
 */
#include "platform/Files.h"
#include "platform/PreferenceStore.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::JsonPreferenceStore;
using testing_support::TempDir;

namespace {

TEST(PreferenceStore, TypedValuesSurviveAReopen) {
    TempDir dir;
    fs::path file = dir / "prefs.json";
    {
        // Nothing is on disk yet, so the getters give 0 and an empty string, and asking for a
        // value does not create its key.
        JsonPreferenceStore store(file);
        EXPECT_EQ(store.GetInt("BiomIndex"), 0);
        EXPECT_EQ(store.GetString("savedVersion"), "");
        EXPECT_FALSE(store.HasKey("savedVersion"));
        store.SetInt("BiomIndex", 3);
        store.SetFloat("volume", 0.25f);
        store.SetFloat("whole", 2.f);
        store.SetString("savedVersion", "0.1.0");
        ASSERT_TRUE(store.Save().ok());
    }
    // A new object on the same path, so these values can only have come from the file.
    JsonPreferenceStore store(file);
    EXPECT_EQ(store.GetInt("BiomIndex"), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_FLOAT_EQ(store.GetFloat("whole"), 2.f);  // a whole float stays a float
    EXPECT_EQ(store.GetString("savedVersion"), "0.1.0");
    // Another type than the one stored reads as the default.
    EXPECT_EQ(store.GetInt("savedVersion", -1), -1);
    // The stored 2.0 is not turned into an integer, so the caller's default comes back.
    EXPECT_EQ(store.GetInt("whole", -1), -1);
    EXPECT_EQ(store.GetString("BiomIndex", "none"), "none");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
    TempDir dir;
    fs::path file = dir / "prefs.json";
    JsonPreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save().ok());
    // Read through a new store, which shows that the deletion reached the file and not just the
    // memory.
    EXPECT_FALSE(JsonPreferenceStore(file).HasKey("b"));
}

// The unnamed store is destroyed at the end of its statement, with a change pending and no call to
// Save, so writing it is left to the destructor.
TEST(PreferenceStore, UnsavedChangesAreWrittenWhenTheStoreCloses) {
    TempDir dir;
    { JsonPreferenceStore(dir / "prefs.json").SetInt("BiomIndex", 4); }
    EXPECT_EQ(JsonPreferenceStore(dir / "prefs.json").GetInt("BiomIndex"), 4);
}

TEST(PreferenceStore, CrashBetweenWriteAndRenameKeepsTheOldValues) {
    TempDir dir;
    fs::path file = dir / "prefs.json";
    JsonPreferenceStore store(file);
    store.SetInt("BiomIndex", 1);
    ASSERT_TRUE(store.Save().ok());

    // Stops the save once the temporary file is complete but before it takes the place of the real
    // one.
    platform::testing_hooks::SetReplaceFault(
        [](platform::ReplaceStage s, const fs::path&) { return s == platform::ReplaceStage::TemporaryWritten; });
    store.SetInt("BiomIndex", 2);
    EXPECT_FALSE(store.Save().ok());
    // The hook outlives the test if it is not cleared, and would make saves in later tests fail as
    // well.
    platform::testing_hooks::SetReplaceFault(nullptr);

    // What the next start of the app would find on disk.
    JsonPreferenceStore afterCrash(file);
    // Checked while the first store is still open, since a store writes pending changes when it
    // closes and the 2 could then reach the disk.
    EXPECT_EQ(afterCrash.GetInt("BiomIndex"), 1);
}

// The game stores the same biome at every scene entry: a write would only rotate the backups
// into copies of one another.
TEST(PreferenceStore, SavingValuesAlreadyWrittenWritesNothing) {
    TempDir dir;
    JsonPreferenceStore store(dir / "prefs.json");
    store.SetInt("BiomIndex", 1);
    ASSERT_TRUE(store.Save().ok());

    // Setting a value equal to the stored one must not lead to a new write, even though Save is
    // called again.
    store.SetInt("BiomIndex", 1);
    ASSERT_TRUE(store.Save().ok());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak1"));  // each write keeps the copy it replaces

    store.SetInt("BiomIndex", 2);
    ASSERT_TRUE(store.Save().ok());
    // Compares the exact bytes, so it also fixes the layout: two spaces of indentation and a
    // newline at the end.
    EXPECT_EQ(dir.Read("prefs.json.bak1"), "{\n  \"BiomIndex\": 1\n}\n");
    EXPECT_EQ(JsonPreferenceStore(store.file()).GetInt("BiomIndex"), 2);
}

TEST(PreferenceStore, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    // The object is never closed, as in a file that was cut off, and there is no backup to fall
    // back on.
    dir.Write("prefs.json", "{\"BiomIndex\": 3,");
    engine::LogCapture log;
    JsonPreferenceStore store(dir / "prefs.json");
    EXPECT_FALSE(store.HasKey("BiomIndex"));
    EXPECT_EQ(log.lines().size(), 1u);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        movedAside |= entry.path().filename().string().starts_with("prefs.json.corrupt-");
    EXPECT_TRUE(movedAside);
    // Saving afterwards writes a good file; the moved-aside copy is kept.
    store.SetInt("BiomIndex", 2);
    ASSERT_TRUE(store.Save().ok());
    EXPECT_EQ(JsonPreferenceStore(dir / "prefs.json").GetInt("BiomIndex"), 2);
}

TEST(PreferenceStore, ValidJsonOfTheWrongShapeCountsAsCorrupt) {
    TempDir dir;
    // An array parses without error but cannot hold named values, so it has to be treated like a
    // damaged file and give way to the backup.
    dir.Write("prefs.json", "[1, 2, 3]");
    dir.Write("prefs.json.bak1", "{\"BiomIndex\": 2}");
    JsonPreferenceStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("BiomIndex"), 2);  // from the last good copy
}

}  // namespace
