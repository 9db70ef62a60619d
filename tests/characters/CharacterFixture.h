// The character and handwriting screens launched on the headless harness
// (app_test::startLaunched) with the sample assets, linked into a folder of
// the test's own, where a test may put an image of its own in place of one. The brush is
// a solid 16 x 16 square, which paints 4 x 4 pixels at 800 x 480.
#pragma once

#include "engine/testing/AppHarness.h"
#include "engine/testing/TempDir.h"
#include "tests/app/LaunchedScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lark {
class Sprite;
namespace ui {
class RenderTarget;
}
}  // namespace lark

struct RecordRow {
    int id;
    int type;  // pinyin only
    int index;
    std::string title, path;
};

class CharacterScreenTest : public testing::Test {
protected:
    static constexpr float kWidth = 800, kHeight = 480;

    CharacterScreenTest();

    // Starts a fresh engine (same data folder) on `make()`'s scene.
    template <typename MakeScene>
    void start(MakeScene make)
    {
        app_test::startLaunched(app, make);
    }
    void settle() { app.settle(); }
    std::string screen();
    std::string text(const std::string& key);

    // A plain image of that size in the test's assets, replacing the sample one.
    void writeImage(const std::string& name, int width, int height);
    // Takes the character's stroke data away: its practice is free drawing,
    // every stroke straight into the canvas.
    void withoutStrokeData(int id);

    // Events.
    std::vector<std::string> musicFiles();
    std::size_t effectCount(const std::string& file);
    std::vector<std::string> writtenFiles();

    // The practice screen.
    lark::ui::RenderTarget* canvas();
    // Columns (x) and rows (y, from the bottom) of the canvas that hold paint.
    std::vector<int> paintedColumns();
    std::vector<int> paintedRows();
    bool buttonEnabled(int tag);

    // The user records database.
    std::string dbPath() const;
    std::vector<RecordRow> rows(const std::string& table);
    void insert301(int index, const std::string& title, const std::string& path);
    void insert404(int type, int index, const std::string& title, const std::string& path);
    // A drawing file in the writable folder, returned with its full path.
    std::string writeDrawing(const std::string& name);
    // Stands a folder where the database file is, so that it cannot open.
    void breakDb();
    void repairDb();

    std::string imageOf(const lark::Sprite* sprite);

    lark::testing::TempDir assets;
    lark::testing::AppHarness app;

private:
    void linkSampleAssets();
};
