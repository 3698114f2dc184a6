/*
 * Turns the bytes of a RIFF/WAVE file into float samples from -1 to 1 and a few text tags.
 * ReadWavFile loads the file into memory and hands it to ReadWav, which walks the chunks, checks
 * the format fields, and only then decodes. Le, Tag and Amostra index without looking at bounds,
 * so the size checks ahead of them must keep their place. A failure returns through Erro with a
 * reason and a null clip.
 */
#include "platform/WavReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Little-endian, for n up to 4. Bytes 44 AC (hex) give 0x44 | 0xAC << 8 = 0xAC44, which is 44100.
std::uint32_t Le(std::span<const std::byte> b, std::size_t at, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return v;
}

bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

WavResult Erro(std::string why) {
    WavResult r;
    r.error = std::move(why);
    return r;
}

// Text of an INFO entry: up to its first NUL.
std::string Texto(std::span<const std::byte> b) {
    std::string s;
    for (std::byte c : b) {
        if (c == std::byte{0}) break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// Entries start at 4, after the "INFO" mark. An entry that overruns the list ends the walk but
// keeps the tags read so far, and a repeated tag takes the last value.
void LerInfo(std::span<const std::byte> lista, WavTags& tags) {
    std::size_t at = 4;
    while (at + 8 <= lista.size()) {
        const std::uint32_t tamanho = Le(lista, at + 4, 4);
        if (tamanho > lista.size() - at - 8) return;
        const auto texto = Texto(lista.subspan(at + 8, tamanho));
        if (Tag(lista, at, "INAM")) tags.title = texto;
        if (Tag(lista, at, "IART")) tags.artist = texto;
        if (Tag(lista, at, "IPRD")) tags.album = texto;
        if (Tag(lista, at, "IURL")) tags.link = texto;
        // Contents are padded to an even length: a 5-byte text takes 8 + 5 + 1 = 14 bytes.
        at += 8 + tamanho + (tamanho & 1);
    }
}

// 8-bit samples are unsigned around 128; wider ones are signed and divided by 2^(bits - 1). So
// 16-bit 16384 gives 0.5 and -32768 gives exactly -1.
float Amostra(std::span<const std::byte> b, std::size_t at, std::uint16_t formato, std::uint16_t bits) {
    if (formato == kFloat) {
        const std::uint32_t v = Le(b, at, 4);
        float f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    switch (bits) {
        case 8: return (static_cast<float>(Le(b, at, 1)) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(Le(b, at, 2))) / 32768.0f;
        case 24: {
            std::uint32_t v = Le(b, at, 3);
            // Extends the sign from 24 to 32 bits: 0x800000 becomes 0xFF800000, which is -8388608
            // and decodes to -1.
            if (v & 0x800000u) v |= 0xFF000000u;
            return static_cast<float>(static_cast<std::int32_t>(v)) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(Le(b, at, 4))) / 2147483648.0f;
    }
}

}  // namespace

WavResult ReadWav(std::span<const std::byte> b) {
    if (b.size() > kMaxWavBytes) return Erro("file too large");
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Erro("not a RIFF/WAVE file");
    const std::uint32_t riff = Le(b, 4, 4);
    // The RIFF size counts from byte 8, so it includes the four bytes of "WAVE". Bytes after that
    // size are cut off by corpo and ignored.
    if (riff < 4 || riff > b.size() - 8) return Erro("RIFF size runs past the end of the file");
    const std::span<const std::byte> corpo = b.subspan(0, 8 + static_cast<std::size_t>(riff));

    std::optional<std::span<const std::byte>> fmt, data;
    WavTags tags;
    std::size_t at = 12;
    while (at + 8 <= corpo.size()) {
        const std::uint32_t tamanho = Le(corpo, at + 4, 4);
        // Written as a subtraction, which the loop condition keeps from wrapping; adding the size
        // to the offset could overflow a 32-bit size_t.
        if (tamanho > corpo.size() - at - 8) return Erro("chunk size runs past the end of the file");
        const auto conteudo = corpo.subspan(at + 8, tamanho);
        if (Tag(corpo, at, "fmt ")) {
            if (fmt) return Erro("two format chunks");
            fmt = conteudo;
        } else if (Tag(corpo, at, "data")) {
            if (data) return Erro("two data chunks");
            data = conteudo;
        } else if (Tag(corpo, at, "LIST") && tamanho >= 4 && Tag(conteudo, 0, "INFO")) {
            LerInfo(conteudo, tags);
        }
        // A last odd chunk may lack its padding byte: the offset then lands past the end and the
        // loop stops.
        at += 8 + static_cast<std::size_t>(tamanho) + (tamanho & 1);
    }
    if (!fmt) return Erro("no format chunk");
    if (!data) return Erro("no data chunk");
    if (fmt->size() < 16) return Erro("format chunk too short");
    const auto formato = static_cast<std::uint16_t>(Le(*fmt, 0, 2));
    const auto canais = static_cast<std::uint16_t>(Le(*fmt, 2, 2));
    const std::uint32_t taxa = Le(*fmt, 4, 4);
    const std::uint32_t bytesPorSegundo = Le(*fmt, 8, 4);
    const auto bloco = static_cast<std::uint16_t>(Le(*fmt, 12, 2));
    const auto bits = static_cast<std::uint16_t>(Le(*fmt, 14, 2));
    if (formato != kPcm && formato != kFloat) return Erro("unsupported sample format");
    if (canais == 0 || canais > kMaxChannels) return Erro("bad channel count");
    if (taxa == 0 || taxa > kMaxSampleRate) return Erro("bad sample rate");
    const bool bitsOk = formato == kFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return Erro("bad bits per sample");
    // Stereo 16-bit needs 2 * (16 / 8) = 4. Passing this also proves bloco is not zero, which the
    // remainder below relies on.
    if (bloco != canais * (bits / 8)) return Erro("block size does not match channels and bits");
    if (bytesPorSegundo != taxa * bloco) return Erro("byte rate does not match sample rate and block size");
    if (data->size() % bloco != 0) return Erro("data size is not a whole number of frames");

    auto clip = std::make_shared<engine::AudioClipData>();
    clip->sampleRate = static_cast<int>(taxa);
    clip->channels = canais;
    const std::size_t passo = bits / 8;
    clip->samples.reserve(data->size() / passo);
    for (std::size_t i = 0; i + passo <= data->size(); i += passo) {
        const float s = Amostra(*data, i, formato, bits);
        // A float file may hold anything; what plays stays in range.
        clip->samples.push_back(s != s ? 0.0f : (s < -1 ? -1.0f : (s > 1 ? 1.0f : s)));
    }
    WavResult r;
    r.clip = std::move(clip);
    r.tags = std::move(tags);
    return r;
}

WavResult ReadWavFile(const std::string& path) {
    std::ifstream arquivo(path, std::ios::binary | std::ios::ate);
    if (!arquivo) return Erro("cannot open " + path);
    const std::streamoff tamanho = arquivo.tellg();
    if (tamanho < 0) return Erro("cannot read " + path);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(tamanho) > kMaxWavBytes) return Erro("file too large");
    std::vector<std::byte> bytes(static_cast<std::size_t>(tamanho));
    // The stream was opened at its end to learn the size, so it must go back before reading.
    arquivo.seekg(0);
    if (!arquivo.read(reinterpret_cast<char*>(bytes.data()), tamanho)) return Erro("cannot read " + path);
    return ReadWav(bytes);
}

}  // namespace platform
