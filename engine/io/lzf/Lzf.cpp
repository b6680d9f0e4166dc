#include "engine/io/lzf/Lzf.h"

#include <liblzf/lzf.h>

#include <cerrno>
#include <climits>

#include "engine/core/Log.h"

namespace eng::lzf {
namespace {
// liblzf promises output under 104% of the input; a little more plus a margin for tiny inputs.
constexpr std::size_t cCompressMarginBytes = 64;
// First guess at the decompressed size, as a multiple of the input: recordings compress 2-4 times.
constexpr std::size_t cFirstGuessRatio = 4;
constexpr std::size_t cFirstGuessMinBytes = 4096;
}  // namespace

bool Compress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    out.clear();
    return CompressAppend(in, out);
}

bool CompressAppend(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    if (in.empty()) return true;
    if (in.size() > UINT_MAX / 2) {
        log::Error("lzf", "lzf: input too large to compress");
        return false;
    }
    const std::size_t head = out.size();
    out.resize(head + in.size() + in.size() / 20 + cCompressMarginBytes);
    const unsigned n = lzf_compress(in.data(), static_cast<unsigned>(in.size()), out.data() + head,
                                    static_cast<unsigned>(out.size() - head));
    if (n == 0) {
        out.resize(head);
        log::Error("lzf", "lzf: compression failed");
        return false;
    }
    out.resize(head + n);
    return true;
}

bool Decompress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxBytes) {
    out.clear();
    if (in.empty()) return true;
    if (in.size() > UINT_MAX) {
        log::Error("lzf", "lzf: corrupt input");
        return false;
    }
    if (maxBytes > UINT_MAX) maxBytes = UINT_MAX;
    std::size_t capacity = in.size() * cFirstGuessRatio;
    if (capacity < cFirstGuessMinBytes) capacity = cFirstGuessMinBytes;
    if (capacity > maxBytes) capacity = maxBytes;
    for (;;) {
        out.resize(capacity);
        errno = 0;
        const unsigned n = lzf_decompress(in.data(), static_cast<unsigned>(in.size()), out.data(),
                                          static_cast<unsigned>(out.size()));
        const int error = errno;  // read straight after the call, before anything can touch it
        if (n != 0) {
            out.resize(n);
            return true;
        }
        std::vector<std::uint8_t>().swap(out);  // give a failed attempt's memory back at once
        if (error != E2BIG) {
            log::Error("lzf", "lzf: corrupt input");
            return false;
        }
        if (capacity >= maxBytes) {
            log::Error("lzf", "lzf: decompressed size over the limit");
            return false;
        }
        capacity = capacity > maxBytes / 2 ? maxBytes : capacity * 2;
    }
}

}  // namespace eng::lzf
