#include "engine/render/PngCodec.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace engine {
namespace {

// An SDL stream that appends to a byte vector, so that PNGs can be made in memory.
struct VectorStream {
    std::vector<std::uint8_t>* out;
    Sint64 position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(s->out->size());
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->position : StreamSize(rw);
    if (base + offset < 0) return -1;
    s->position = base + offset;
    return s->position;
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    const size_t bytes = size * count;
    const auto end = static_cast<size_t>(s->position) + bytes;
    if (s->out->size() < end) s->out->resize(end);
    std::memcpy(s->out->data() + s->position, data, bytes);
    s->position = static_cast<Sint64>(end);
    return count;
}
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(const RgbaImage& image) {
    return Encode(RgbaView::Of(image));
}

std::vector<std::uint8_t> PngCodec::Encode(const RgbaView& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) {
        core::Log::Error("PngCodec: cannot encode an empty image");
        return out;
    }
    // Wrapped, not copied: RGBA rows are what the encoder writes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels), image.width, image.height, 32,
                                           image.pitch, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        core::Log::ErrorF("PngCodec: cannot wrap the image: {}", SDL_GetError());
        return out;
    }
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        core::Log::ErrorF("PngCodec: encoding failed: {}", IMG_GetError());
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

std::optional<RgbaImage> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        core::Log::Error("PngCodec: no data to decode");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        core::Log::ErrorF("PngCodec: not a readable PNG: {}", IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        core::Log::ErrorF("PngCodec: cannot convert the image: {}", SDL_GetError());
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
