/*
 * Opens a scalable font through FreeType and turns characters into whole-pixel metrics and cropped
 * 8-bit coverage. Open fills a State step by step, so an early return lets its destructor release
 * whatever exists by then, and ends by setting the first size. SetPixelSize works out the line
 * metrics and records the size that Rasterize checks. Advance and Rasterize both load into the
 * face's single glyph slot, so each call overwrites the glyph before it even though the methods
 * are const.
 */
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

// 26.6 fixed point to whole pixels.
int Floor26(FT_Pos v) {
    // Masking with -64 clears the six fraction bits, which rounds towards minus infinity and
    // leaves an exact division: -70 becomes -128, then -2, where -70 / 64 alone would give -1.
    return static_cast<int>((v & -64) / 64);
}
int Ceil26(FT_Pos v) {
    // Adding 63 lifts any fraction to the next whole pixel and leaves whole values alone: 65 gives
    // 2, 64 gives 1, -70 gives -1.
    return Floor26(v + 63);
}

std::string FreeTypeError(const char* what, FT_Error error) {
    const char* reason = FT_Error_String(error);
    return std::string(what) + " (FreeType error " + std::to_string(error) + (reason ? ", " : "") +
           (reason ? reason : "") + ")";
}

// A Unicode character map, full range first.
void SelectUnicodeMap(FT_Face face) {
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) found = map;
    }
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0)
            found = map;
    }
    if (found) FT_Set_Charmap(face, found); // on failure the face keeps its default map
}

// FreeType reads the file through this at the offsets it needs.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const int fd = static_cast<int>(stream->descriptor.value);
    if (count == 0) return offset <= stream->size ? 0 : 1; // a seek: zero is success
    unsigned long done = 0;
    while (done < count) {
        // pread takes its own offset and ignores the descriptor's position, which Open has left at
        // the end of the file.
        const ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

} // namespace

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        error_ = FreeTypeError("cannot start FreeType", error);
        return;
    }
    library_ = library;
}

FontLibrary::~FontLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

struct FontFace::State {
    int fd = -1;
    // The open face keeps a pointer to this record, so a State must stay at one address; it lives
    // on the heap and only the pointer to it is moved.
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    int pixelSize = 0;
    int ascent = 0, descent = 0, lineSkip = 0;

    ~State() {
        // The face goes first because it may still use the stream, which reads from fd.
        if (face) FT_Done_Face(face);
        if (fd >= 0) close(fd);
    }
};

FontFace::FontFace(std::unique_ptr<State> state) : state_(std::move(state)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(FontLibrary& library, const std::filesystem::path& path, int pixelSize,
                                         FontHinting hinting, std::string& error) {
    if (!library.ok()) {
        error = library.error();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Seeking to the end yields the length. A failed open gives -1 here too, so one test covers
    // both calls and errno still holds the reason.
    const off_t size = state->fd >= 0 ? lseek(state->fd, 0, SEEK_END) : -1;
    if (size < 0) {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return nullptr;
    }
    state->stream.size = static_cast<unsigned long>(size);
    state->stream.descriptor.value = state->fd;
    state->stream.read = ReadAt;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &state->stream;
    if (const FT_Error e = FT_Open_Face(library.get(), &args, 0, &state->face)) {
        state->face = nullptr;
        error = FreeTypeError("no font FreeType can read", e);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(state->face)) {
        error = "no scalable font";
        return nullptr;
    }
    SelectUnicodeMap(state->face);
    state->loadFlags = FT_LOAD_DEFAULT | (hinting == FontHinting::Light ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    std::unique_ptr<FontFace> face(new FontFace(std::move(state)));
    if (!face->SetPixelSize(pixelSize, error)) return nullptr;
    return face;
}

bool FontFace::SetPixelSize(int pixelSize, std::string& error) {
    State& s = *state_;
    if (s.pixelSize == pixelSize) return true;
    // Cleared before the attempt, so that after a refusal Rasterize returns false and a retry with
    // the old size is not taken for already done.
    s.pixelSize = 0;
    // With both resolutions zero FreeType assumes 72 dpi, where a point equals a pixel. The size
    // is in 26.6, so 16 px is passed as 1024.
    if (const FT_Error e = FT_Set_Char_Size(s.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0)) {
        error = FreeTypeError("FreeType refuses the size", e);
        return false;
    }
    // The scale turns font units into 26.6 pixels. With 2048 units to the em at 256 px it is 8.0,
    // so an ascender of 1900 becomes 15200, or 237.5 px, and rounds up to 238; a descender of -483
    // is -60.375 px and becomes -60.
    const FT_Fixed scale = s.face->size->metrics.y_scale;
    s.ascent = Ceil26(FT_MulFix(s.face->ascender, scale));
    s.descent = Ceil26(FT_MulFix(s.face->descender, scale));
    s.lineSkip = Ceil26(FT_MulFix(s.face->height, scale));
    s.pixelSize = pixelSize;
    return true;
}

int FontFace::pixelSize() const {
    return state_->pixelSize;
}
int FontFace::ascent() const {
    return state_->ascent;
}
int FontFace::descent() const {
    return state_->descent;
}
int FontFace::lineSkip() const {
    return state_->lineSkip;
}

bool FontFace::Provides(char32_t code) const {
    return FT_Get_Char_Index(state_->face, code) != 0;
}

std::optional<int> FontFace::Advance(char32_t code) const {
    const State& s = *state_;
    // A character the face lacks has index 0, so this measures the missing-glyph shape instead of
    // failing.
    if (FT_Load_Glyph(s.face, FT_Get_Char_Index(s.face, code), s.loadFlags) != 0) return std::nullopt;
    return Ceil26(s.face->glyph->metrics.horiAdvance);
}

bool FontFace::Rasterize(char32_t code, GlyphCoverage& out) const {
    const State& s = *state_;
    out = GlyphCoverage{};
    if (s.pixelSize == 0 || FT_Load_Glyph(s.face, FT_Get_Char_Index(s.face, code), s.loadFlags) != 0)
        return false;
    FT_GlyphSlot slot = s.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    if (width == 0 || rows == 0) return true;
    // One byte a pixel, top row first (a negative pitch means the rows are stored bottom first).
    std::vector<std::uint8_t> expanded;
    // Rows that can be used as they are get read straight from FreeType's buffer, which holds them
    // until the next glyph load.
    const std::uint8_t* gray = bitmap.buffer;
    std::ptrdiff_t pitch = bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO || pitch < 0) {
        expanded.resize(static_cast<std::size_t>(width) * rows);
        for (int y = 0; y < rows; ++y) {
            const std::uint8_t* src = bitmap.buffer + std::ptrdiff_t{pitch >= 0 ? y : rows - 1 - y} * std::abs(pitch);
            std::uint8_t* dst = &expanded[static_cast<std::size_t>(y) * width];
            // A mono row packs eight pixels a byte, the leftmost in the highest bit: x = 10 reads
            // byte 1 shifted right by 5.
            for (int x = 0; x < width; ++x)
                dst[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (((src[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0)
                                                                 : src[x];
        }
        gray = expanded.data();
        pitch = width;
    }
    // Crop to the inked pixels.
    int x0 = width, y0 = rows, x1 = -1, y1 = -1;
    // The bounds start inverted, so the first inked row sets them all, and x1 stays -1 when no row
    // has ink.
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = gray + y * pitch;
        int first = 0;
        while (first < width && row[first] == 0)
            ++first;
        if (first == width) continue;
        int last = width - 1;
        // This needs no bound: the pixel at `first` is inked and stops the scan at the latest.
        while (row[last] == 0)
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 > y) y0 = y;
        y1 = y;
    }
    if (x1 < 0) return true;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * out.width], gray + (y0 + y) * pitch + x0,
                    static_cast<std::size_t>(out.width));
    // Cropped columns move the left edge away from the pen: a bitmap_left of 2 with x0 = 1 gives
    // 3.
    out.left = slot->bitmap_left + x0;
    // Text is drawn in a line box whose top is the ascent line, and a glyph reaching above it has
    // always been set down to start on that line; the screens are laid out with that.
    out.top = std::min(slot->bitmap_top, s.ascent) - y0;
    return true;
}

} // namespace engine
