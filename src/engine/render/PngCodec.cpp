#include "engine/render/PngCodec.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {

// Bytes in memory, handed to libpng as it asks for them.
struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > in->bytes.size() - in->at) png_error(png, "the data ends early");
    std::memcpy(data, in->bytes.data() + in->at, length);
    in->at += length;
}

void Fail(png_structp png, png_const_charp message) {
    core::Log::ErrorF("PngCodec: not a readable PNG: {}", message);
    png_longjmp(png, 1);
}
void Warn(png_structp, png_const_charp) {}

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// libpng reports a failure by jumping back to where its error point was set; everything the reading
// changes lives in the caller, so nothing of it is left undefined by the jump.
bool ReadPng(Reader& reader, MemoryInput& input, RgbaImage& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    // Pictures the game could hold: a hostile size is refused before anything is allocated for it.
    png_set_user_limits(reader.png, 16384, 16384);
    png_set_read_fn(reader.png, &input, ReadFromMemory);
    png_read_info(reader.png, reader.info);
    // Whatever the file holds becomes 8-bit red, green, blue and alpha: palettes and grey expanded,
    // the transparent colour turned into alpha, 16-bit channels cut to their high byte, opaque files
    // given a full alpha.
    png_set_expand(reader.png);
    png_set_strip_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_filler(reader.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    const auto width = png_get_image_width(reader.png, reader.info);
    const auto height = png_get_image_height(reader.png, reader.info);
    if (png_get_rowbytes(reader.png, reader.info) != static_cast<std::size_t>(width) * 4) {
        core::Log::Error("PngCodec: not a readable PNG: unexpected pixel layout");
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(reader.png, rows.data());
    png_read_end(reader.png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(const RgbaImage& image) {
    return Encode(RgbaView::Of(image));
}

std::vector<std::uint8_t> PngCodec::Encode(const RgbaView& image) {
    if (image.empty()) {
        core::Log::Error("PngCodec: cannot encode an empty image");
        return {};
    }
    PngWriter writer(image.width, image.height);
    writer.WriteRows(image);
    return writer.Finish();
}

std::optional<RgbaImage> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        core::Log::Error("PngCodec: no data to decode");
        return std::nullopt;
    }
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        core::Log::Error("PngCodec: not a readable PNG: no PNG signature");
        return std::nullopt;
    }
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info) {
        core::Log::Error("PngCodec: cannot start the decoder");
        return std::nullopt;
    }
    MemoryInput input{bytes};
    RgbaImage image;
    std::vector<png_bytep> rows;
    if (!ReadPng(reader, input, image, rows)) return std::nullopt;
    return image;
}

bool PngCodec::Save(const RgbaImage& image, const std::filesystem::path& path) {
    return Save(RgbaView::Of(image), path);
}

bool PngCodec::Save(const RgbaView& image, const std::filesystem::path& path) {
    const auto bytes = Encode(image);
    if (bytes.empty()) return false;
    if (path.has_parent_path() && !Files::IsFolder(path.parent_path()) &&
        !Files::CreateFolders(path.parent_path()))
        return false;
    return Files::WriteAtomic(path, std::span<const std::uint8_t>(bytes));
}

std::optional<RgbaImage> PngCodec::Load(const std::filesystem::path& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return std::nullopt;
    auto image = Decode(*bytes);
    if (!image) core::Log::ErrorF("PngCodec: cannot read {}", path.string());
    return image;
}

} // namespace engine
