#pragma once
// Strict reading of one JSON content file: every error names the file and the
// field, unknown fields and repeated keys are errors, numbers are range-checked.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/Catalogo.h"

namespace scenes {

using Json = nlohmann::json;

// No upper bound on a list's length.
inline constexpr std::size_t kSemLimite = std::numeric_limits<std::size_t>::max();

class ArquivoJson {
public:
    // Content nests a few lists and objects; a file nested deeper is refused
    // before it is built.
    static constexpr std::size_t kProfundidadeMaxima = 16;

    // Reads and parses the file; throws ErroConteudo when it is missing, too large,
    // not JSON, nested too deep, or repeats a key.
    explicit ArquivoJson(const std::filesystem::path& caminho);

    const std::string& nome() const { return nome_; }
    const Json& raiz() const { return raiz_; }

    [[noreturn]] void Erro(const std::string& campo, const std::string& motivo) const;

    // `nota` follows the range in the message, to say where the bounds come from.
    int Inteiro(const Json& valor, const std::string& campo, int minimo, int maximo,
                const std::string& nota = {}) const;
    float Real(const Json& valor, const std::string& campo, double minimo, double maximo) const;
    bool Logico(const Json& valor, const std::string& campo) const;
    // Well-formed UTF-8 of 1 to `maximo` bytes (0 to `maximo` when `vazioPermitido`).
    std::string Texto(const Json& valor, const std::string& campo, std::size_t maximo,
                      bool vazioPermitido = false) const;
    // 1 to `maximo` letters, digits or _: safe inside a template path or an object name.
    std::string Nome(const Json& valor, const std::string& campo, std::size_t maximo) const;
    const Json& Lista(const Json& valor, const std::string& campo, std::size_t minimo, std::size_t maximo) const;

private:
    std::string nome_;
    Json raiz_;
};

// An object whose fields are all known: any other key is a typo.
class ObjetoJson {
public:
    ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
               std::span<const std::string_view> campos);
    ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
               std::initializer_list<std::string_view> campos);
    ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
               const std::vector<std::string>& campos);

    std::string Caminho(std::string_view campo) const;
    [[noreturn]] void Erro(std::string_view campo, const std::string& motivo) const;
    const Json& Campo(std::string_view campo) const;

    int Inteiro(std::string_view campo, int minimo, int maximo, const std::string& nota = {}) const;
    float Real(std::string_view campo, double minimo, double maximo) const;
    bool Logico(std::string_view campo) const;
    std::string Texto(std::string_view campo, std::size_t maximo, bool vazioPermitido = false) const;
    std::string Nome(std::string_view campo, std::size_t maximo) const;
    const Json& Lista(std::string_view campo, std::size_t minimo, std::size_t maximo) const;
    ObjetoJson Objeto(std::string_view campo, std::initializer_list<std::string_view> campos) const;

    const ArquivoJson& arquivo() const { return arquivo_; }

private:
    template <class Campos>
    void Conferir(const Campos& campos) const;

    const ArquivoJson& arquivo_;
    const Json& valor_;
    std::string caminho_;
};

std::string CaminhoIndice(const std::string& caminho, std::size_t indice);

}  // namespace scenes
