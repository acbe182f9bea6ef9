// PNGs read a row at a time with libpng (the library SDL2_image reads them with), turned into the
// RGBA rows SDL2_image's picture converted to RGBA32 has.
#include "platform/image_codec.h"

#ifdef __EMSCRIPTEN__

namespace platform {

// The browser build reads every picture whole, through SDL2_image.
RowsRead readImageRows(const std::string&, RowReader&) { return RowsRead::NotByRows; }

}  // namespace platform

#else

#include <SDL2/SDL_error.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

// Larger than any picture a texture can hold.
constexpr png_uint_32 kMaxSide = 16384;
// Deflate makes no more than 1032 bytes of a byte: a header that promises more pixels than its
// file can hold is damaged, before room is made for them.
constexpr std::uintmax_t kMostInflated = 1032;
// Room libpng may make for one chunk: a damaged length cannot have it reserve gigabytes.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{1} << 20;

struct Failure {
    char message[200] = "";
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

// A damaged ancillary chunk (text, colour profile): the pixels still read, as SDL2_image reads them.
void onWarning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width = 0, height = 0;
    int interlace = PNG_INTERLACE_NONE;
    png_size_t fileRowBytes = 0;  // as stored, before a filter byte
    png_size_t rowBytes = 0;      // as handed out
};

// libpng's errors jump back into the function that set the jump: these two hold no C++ object
// whose destructor the jump would skip.
bool readHeader(png_structp png, png_infop info, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &header->width, &header->height, &depth, &colour, &header->interlace, nullptr, nullptr);
    if (header->interlace != PNG_INTERLACE_NONE) return true;
    header->fileRowBytes = png_get_rowbytes(png, info);
    png_set_expand(png);  // palette → RGB, grey under 8 bits → 8, a transparent colour → alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where the file has no alpha
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool readRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

class PngFile {
public:
    explicit PngFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    ~PngFile() {
        if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_) std::fclose(file_);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    // Whether the file starts as a PNG does; then libpng reads the rest of it.
    bool open(Failure& failure) {
        png_byte signature[8];
        if (!file_ || std::fread(signature, 1, sizeof signature, file_) != sizeof signature ||
            png_sig_cmp(signature, 0, sizeof signature) != 0)
            return false;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) return false;
        png_init_io(png_, file_);
        png_set_sig_bytes(png_, sizeof signature);
        png_set_user_limits(png_, kMaxSide, kMaxSide);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
        // Text, colour profiles and the like are passed over unread: pictures draw without them, and a
        // damaged length in one of them would have libpng buffer gigabytes.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        return true;
    }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    std::FILE* file_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

RowsRead damaged(const Failure& failure) {
    SDL_SetError("a damaged or cut short PNG (%s)", failure.message);
    return RowsRead::Damaged;
}

}  // namespace

RowsRead readImageRows(const std::string& path, RowReader& reader) {
    Failure failure;
    PngFile file(path);
    if (!file.open(failure)) return RowsRead::NotByRows;
    Header header;
    if (!readHeader(file.png(), file.info(), &header)) return damaged(failure);
    if (header.interlace != PNG_INTERLACE_NONE) return RowsRead::NotByRows;
    if (header.rowBytes != static_cast<png_size_t>(header.width) * 4) {
        std::snprintf(failure.message, sizeof failure.message, "rows of %zu bytes", static_cast<std::size_t>(header.rowBytes));
        return damaged(failure);
    }
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    const std::uintmax_t pixelBytes = (static_cast<std::uintmax_t>(header.fileRowBytes) + 1) * header.height;
    if (error || pixelBytes > fileBytes * kMostInflated + 4096) {
        std::snprintf(failure.message, sizeof failure.message, "%ux%u pixels in %ju bytes", static_cast<unsigned>(header.width),
                      static_cast<unsigned>(header.height), fileBytes);
        return damaged(failure);
    }
    reader.begin(static_cast<int>(header.width), static_cast<int>(header.height));
    std::vector<png_byte> row(header.rowBytes);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        if (!readRow(file.png(), row.data())) return damaged(failure);
        reader.row(row.data());
    }
    return RowsRead::Read;
}

}  // namespace platform

#endif
