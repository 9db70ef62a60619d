/*
 * Collects named painters and draws them only when run is called. Shards step through the same
 * list, so each process must build it in the same order: with four shards, shard 1 draws jobs 1,
 * 5, 9 and so on.
 */
#include "tools/assets/src/JobList.h"

#include <filesystem>

#include "tools/assets/src/Draw.h"

namespace vsassets {

void JobList::png(const std::string& name, int width, int height, Paint paint)
{
    jobs_.push_back({name, width, height, false, std::move(paint)});
}

void JobList::jpeg(const std::string& name, int width, int height, Paint paint)
{
    jobs_.push_back({name, width, height, true, std::move(paint)});
}

void JobList::pressable(const std::string& name, int width, int height, PaintPressed paint)
{
    png(name + ".png", width, height, [paint](Canvas& c) { paint(c, false); });
    png(name + "_light.png", width, height, [paint](Canvas& c) { paint(c, true); });
}

std::vector<std::string> JobList::names() const
{
    std::vector<std::string> out;
    for (const auto& job : jobs_) out.push_back(job.name);
    return out;
}

void JobList::run(const std::string& outDir, int shard, int shards, std::ostream* textSizes) const
{
    // `shard` counts from 0 and must be below `shards`, which must be positive: a step of zero
    // would never end.
    for (std::size_t i = static_cast<std::size_t>(shard); i < jobs_.size(); i += static_cast<std::size_t>(shards)) {
        const Job& job = jobs_[i];
        const std::filesystem::path path = std::filesystem::path(outDir) / job.name;
        std::filesystem::create_directories(path.parent_path());
        Canvas canvas(job.width, job.height);
        // Discards a size left by earlier drawing on this thread, so the one read after painting
        // belongs to this picture alone.
        takeSmallestTextSize();
        job.paint(canvas);
        if (const double size = takeSmallestTextSize(); size > 0 && textSizes)
            *textSizes << job.name << '\t' << size << '\n';
        if (job.jpeg)
            canvas.saveJpeg(path.string());
        else
            canvas.savePng(path.string());
    }
}

}  // namespace vsassets
