/*
 * Encodes 8-bit RGBA rows through libpng as they arrive, into a byte vector or an atomic file
 * writer. The constructor picks the destination and Start writes the header at once; WriteRows
 * then takes bands from the top down until the declared height is reached, and Save or Finish
 * closes the picture through End. A failure at any step sets a flag that turns the later steps
 * into failures too, so callers need only check the final result.
 */
#include "engine/render/PngWriter.h"

#include <csetjmp>

#include <png.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace engine {

// Keeps libpng's types out of the header. Its address must stay fixed while encoding, because
// libpng holds a raw pointer to `bytes` or to the file writer.
struct PngWriter::Png {
    png_structp write = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> bytes;     // written into memory
    std::unique_ptr<AtomicFileWriter> file; // written into a file
};

// libpng reports a failure by jumping back to where its error point was set, which must be in the
// function calling it: each call into the encoder starts with this.
#define PELLUM_PNG_ON_FAILURE(...)                                                                       \
    if (setjmp(png_jmpbuf(png_->write))) {                                                             \
        core::Log::Error("PngWriter: the encoder failed");                                              \
        failed_ = true;                                                                                  \
        return __VA_ARGS__;                                                                              \
    }

namespace {
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// A failed write is remembered by the file writer; the rows that follow cost nothing more.
void AppendToFile(png_structp png, png_bytep data, png_size_t length) {
    static_cast<AtomicFileWriter*>(png_get_io_ptr(png))->Append(std::span<const std::uint8_t>(data, length));
}
void NoFlush(png_structp) {}
void Warn(png_structp, png_const_charp) {}
} // namespace

PngWriter::PngWriter(int width, int height) : png_(std::make_unique<Png>()), width_(width), height_(height) {
    Start(width, height);
}

PngWriter::PngWriter(int width, int height, const std::filesystem::path& path)
    : png_(std::make_unique<Png>()), width_(width), height_(height) {
    if (path.has_parent_path() && !Files::IsFolder(path.parent_path()) && !Files::CreateFolders(path.parent_path())) {
        failed_ = true;
        return;
    }
    // Opened before Start, which chooses the output by whether `file` is set and sends the first
    // bytes through it straight away.
    png_->file = std::make_unique<AtomicFileWriter>(path);
    if (!png_->file->ok()) {
        failed_ = true;
        return;
    }
    Start(width, height);
}

void PngWriter::Start(int width, int height) {
    // The null error handler leaves libpng's default in place, which jumps to the point set by the
    // macro above.
    png_->write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Warn);
    if (png_->write) png_->info = png_create_info_struct(png_->write);
    // Sizes are checked while still signed: a width of -1 cast to png_uint_32 would become
    // 4294967295.
    if (!png_->write || !png_->info || width <= 0 || height <= 0) {
        core::Log::ErrorF("PngWriter: cannot start a {}x{} picture", width, height);
        failed_ = true;
        return;
    }
    PELLUM_PNG_ON_FAILURE()
    if (png_->file)
        png_set_write_fn(png_->write, png_->file.get(), AppendToFile, NoFlush);
    else
        png_set_write_fn(png_->write, &png_->bytes, Append, NoFlush);
    // Four 8-bit channels match the bytes of an RgbaView. Without interlacing each row is handed
    // over just once, which is what lets the picture arrive in bands.
    png_set_IHDR(png_->write, png_->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png_->write, png_->info);
}

PngWriter::~PngWriter() {
    // Runs before `png_` is destroyed, so the output libpng points to still exists here.
    if (png_->write) png_destroy_write_struct(&png_->write, png_->info ? &png_->info : nullptr);
}

void PngWriter::WriteRows(const RgbaView& rows) {
    if (failed_) return;
    // The last band must be cut to fit: for 300 rows in bands of 120, the third may hold only 60,
    // since 240 + 120 = 360 is past the end.
    if (rows.empty() || rows.width != width_ || written_ + rows.height > height_) {
        core::Log::ErrorF("PngWriter: {}x{} rows do not fit a {}x{} picture at row {}", rows.width, rows.height,
                          width_, height_, written_);
        failed_ = true;
        return;
    }
    PELLUM_PNG_ON_FAILURE()
    for (int y = 0; y < rows.height; ++y)
        png_write_row(png_->write, rows.pixels + static_cast<std::size_t>(y) * rows.pitch);
    // Advanced only after the whole band is encoded; a jump out of the loop skips it.
    written_ += rows.height;
}

bool PngWriter::End() {
    if (ended_) {
        core::Log::Error("PngWriter: the picture was already finished");
        return false;
    }
    // Set before the checks, so a failed attempt also uses up the single chance to finish.
    ended_ = true;
    if (!failed_ && written_ != height_) {
        core::Log::ErrorF("PngWriter: {} of {} rows written", written_, height_);
        failed_ = true;
    }
    if (failed_) return false;
    PELLUM_PNG_ON_FAILURE(false)
    png_write_end(png_->write, nullptr);
    return true;
}

bool PngWriter::Save() {
    if (!png_->file) {
        core::Log::Error("PngWriter: the picture is written into memory, not a file");
        return false;
    }
    // A failed picture leaves the temporary file behind for the writer to remove.
    return End() && png_->file->Commit();
}

std::vector<std::uint8_t> PngWriter::Finish() {
    if (png_->file) {
        core::Log::Error("PngWriter: the picture is written into a file");
        return {};
    }
    if (!End()) return {};
    // Moves the buffer out rather than copying it; `ended_` stops a second call from reaching this
    // line.
    return std::move(png_->bytes);
}

} // namespace engine
