// The pictures to draw: each a file name, a size and a painter. Running a
// shard draws every job whose index falls on it, so separate processes can
// share the work.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/assets/src/Canvas.h"

namespace vsassets {

class JobList {
public:
    using Paint = std::function<void(Canvas&)>;
    using PaintPressed = std::function<void(Canvas&, bool light)>;

    void png(const std::string& name, int width, int height, Paint paint);
    void jpeg(const std::string& name, int width, int height, Paint paint);
    // "name.png" and its paler pressed look "name_light.png".
    void pressable(const std::string& name, int width, int height, PaintPressed paint);

    std::vector<std::string> names() const;
    // Throws std::runtime_error when a file cannot be written. With
    // `textSizes`, a line "name<TAB>size" for each picture with words: the
    // smallest font size (in the picture's pixels) drawn on it.
    void run(const std::string& outDir, int shard, int shards, std::ostream* textSizes = nullptr) const;

private:
    struct Job {
        std::string name;
        int width, height;
        bool jpeg;
        Paint paint;
    };
    std::vector<Job> jobs_;
};

}  // namespace vsassets
