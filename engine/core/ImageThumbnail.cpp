#include "engine/core/ImageThumbnail.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace lark {
namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size, at;
};

// Damaged files are expected here; they end the decode without a word.
void quietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

// Which cell of the copy each source position along one axis falls into
// (-1 outside the rectangle), and how many source positions each cell
// gathers, the transparent ones outside the picture included.
struct AxisMap {
    std::vector<int> cellOf;
    std::vector<std::uint32_t> sourcesIn;
};

AxisMap mapAxis(int pictureLength, int start, int length, int cells)
{
    AxisMap map{std::vector<int>(static_cast<std::size_t>(pictureLength), -1),
                std::vector<std::uint32_t>(static_cast<std::size_t>(cells), 0)};
    for (int i = 0; i < length; ++i) {
        const int cell = static_cast<int>(static_cast<long long>(i) * cells / length);
        ++map.sourcesIn[static_cast<std::size_t>(cell)];
        const int source = start + i;
        if (source >= 0 && source < pictureLength) map.cellOf[static_cast<std::size_t>(source)] = cell;
    }
    return map;
}

// Sums of premultiplied colour and of alpha for one row of cells.
class RowSums {
public:
    void resize(int cells) { sums_.assign(static_cast<std::size_t>(cells) * 4, 0); }

    void add(const png_byte* rgba, const AxisMap& columns)
    {
        for (std::size_t x = 0; x < columns.cellOf.size(); ++x) {
            const int cell = columns.cellOf[x];
            if (cell < 0) continue;
            const std::uint64_t alpha = rgba[x * 4 + 3];
            std::uint64_t* sum = &sums_[static_cast<std::size_t>(cell) * 4];
            for (int c = 0; c < 3; ++c) sum[c] += rgba[x * 4 + c] * alpha;
            sum[3] += alpha;
        }
    }

    // Writes the averages into `out` (straight alpha) and starts again.
    void flush(std::uint8_t* out, const AxisMap& columns, std::uint32_t rowsIn)
    {
        for (std::size_t cell = 0; cell < columns.sourcesIn.size(); ++cell) {
            std::uint64_t* sum = &sums_[cell * 4];
            const std::uint64_t area = std::uint64_t{columns.sourcesIn[cell]} * rowsIn;
            out[cell * 4 + 3] = static_cast<std::uint8_t>(area ? sum[3] / area : 0);
            for (int c = 0; c < 3; ++c) out[cell * 4 + c] = static_cast<std::uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
            std::fill(sum, sum + 4, 0);
        }
    }

private:
    std::vector<std::uint64_t> sums_;
};

ThumbnailRegion bounded(ThumbnailRegion region)
{
    region.outWidth = std::clamp(region.outWidth, 0, std::max(region.width, 0));
    region.outHeight = std::clamp(region.outHeight, 0, std::max(region.height, 0));
    return region;
}

// Everything with a destructor lives on the heap behind one pointer set
// before setjmp, so that libpng's longjmp out of an error leaves nothing
// behind and nothing indeterminate.
struct DecodeState {
    AxisMap columns, rows;
    RowSums sums;
    std::vector<png_byte> row;
    Image out;
};

// Reads the rows down to the rectangle's last one, summing each into its
// cell row; false for a picture of no use (libpng longjmps on damage).
bool decodeRows(png_structp png, png_infop info, MemoryReader& reader, const ImageThumbnail::RegionFor& regionFor,
                DecodeState& state)
{
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const auto limit = static_cast<png_uint_32>(Image::kMaxSide);
    if (width == 0 || height == 0 || width > limit || height > limit ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return false;
    const ThumbnailRegion region = bounded(regionFor(static_cast<int>(width), static_cast<int>(height)));
    if (region.outWidth <= 0 || region.outHeight <= 0) return false;
    // Every format to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;

    state.columns = mapAxis(static_cast<int>(width), region.left, region.width, region.outWidth);
    state.rows = mapAxis(static_cast<int>(height), region.top, region.height, region.outHeight);
    state.out = Image{region.outWidth, region.outHeight, {}};
    state.out.rgba.assign(static_cast<std::size_t>(region.outWidth) * region.outHeight * 4, 0);
    state.sums.resize(region.outWidth);
    state.row.resize(static_cast<std::size_t>(width) * 4);
    int pending = -1;  // the cell row being summed
    const auto flushPending = [&state, &pending] {
        if (pending < 0) return;
        state.sums.flush(&state.out.rgba[static_cast<std::size_t>(pending) * state.out.width * 4], state.columns,
                         state.rows.sourcesIn[static_cast<std::size_t>(pending)]);
    };
    const long long end = std::min<long long>(height, static_cast<long long>(region.top) + region.height);
    for (long long y = 0; y < end; ++y) {
        png_read_row(png, state.row.data(), nullptr);
        const int cell = state.rows.cellOf[static_cast<std::size_t>(y)];
        if (cell < 0) continue;
        if (cell != pending) flushPending();
        pending = cell;
        state.sums.add(state.row.data(), state.columns);
    }
    flushPending();
    return true;
}

}  // namespace

std::optional<Image> ImageThumbnail::decodePng(const std::uint8_t* data, std::size_t size, const RegionFor& regionFor)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
    const auto state = std::make_unique<DecodeState>();
    MemoryReader reader{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    const bool decoded = decodeRows(png, info, reader, regionFor, *state);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) return std::nullopt;
    return std::move(state->out);
}

}  // namespace lark
