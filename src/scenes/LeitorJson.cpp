#include "scenes/LeitorJson.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>

#include "net/WireUtf8.h"

namespace scenes {

namespace {

// Content files are small; the cap keeps a wrong path from reading a huge file.
constexpr std::uintmax_t kTamanhoMaximo = 4 * 1024 * 1024;

std::string Juntar(const std::string& caminho, std::string_view chave) {
    return caminho.empty() ? std::string(chave) : caminho + "." + std::string(chave);
}

// Follows the parse to name the first key an object repeats (the parser keeps the last).
class ChavesRepetidas {
public:
    bool operator()(int, Json::parse_event_t evento, Json& valor) {
        switch (evento) {
        case Json::parse_event_t::object_start: Abrir(false); break;
        case Json::parse_event_t::array_start: Abrir(true); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end: niveis_.pop_back(); break;
        case Json::parse_event_t::key: Chave(valor.get_ref<const std::string&>()); break;
        case Json::parse_event_t::value: Proximo(); break;
        }
        return true;
    }
    const std::string& primeira() const { return primeira_; }
    bool achou() const { return achou_; }

private:
    struct Nivel {
        std::string caminho;
        bool lista = false;
        std::size_t proximo = 0;
        std::string chave;
        std::set<std::string> chaves;
    };
    std::string Proximo() {
        if (niveis_.empty()) return {};
        Nivel& pai = niveis_.back();
        return pai.lista ? CaminhoIndice(pai.caminho, pai.proximo++) : Juntar(pai.caminho, pai.chave);
    }
    void Abrir(bool lista) {
        std::string caminho = Proximo();
        niveis_.push_back(Nivel{std::move(caminho), lista, 0, {}, {}});
    }
    void Chave(const std::string& chave) {
        Nivel& atual = niveis_.back();
        atual.chave = chave;
        if (!atual.chaves.insert(chave).second && !achou_) {
            achou_ = true;
            primeira_ = Juntar(atual.caminho, chave);
        }
    }
    std::vector<Nivel> niveis_;
    std::string primeira_;
    bool achou_ = false;
};

// `byte` counts from 1 and points at the character the parser stopped on.
std::string Posicao(const std::string& texto, std::size_t byte) {
    const std::size_t fim = std::min(byte > 0 ? byte - 1 : 0, texto.size());
    std::size_t linha = 1;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < fim; ++i) {
        if (texto[i] == '\n') {
            ++linha;
            inicio = i + 1;
        }
    }
    return "line " + std::to_string(linha) + ", column " + std::to_string(fim - inicio + 1);
}

}  // namespace

std::string CaminhoIndice(const std::string& caminho, std::size_t indice) {
    return caminho + "[" + std::to_string(indice) + "]";
}

ArquivoJson::ArquivoJson(const std::filesystem::path& caminho) : nome_(caminho.string()) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(caminho, erro)) Erro({}, "missing or not a regular file");
    const std::uintmax_t tamanho = std::filesystem::file_size(caminho, erro);
    if (erro) Erro({}, "cannot be read: " + erro.message());
    if (tamanho > kTamanhoMaximo) Erro({}, "larger than " + std::to_string(kTamanhoMaximo) + " bytes");
    std::ifstream entrada(caminho, std::ios::binary);
    std::string texto(static_cast<std::size_t>(tamanho), '\0');
    entrada.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    if (!entrada || entrada.gcount() != static_cast<std::streamsize>(texto.size())) Erro({}, "cannot be read");

    ChavesRepetidas repetidas;
    try {
        raiz_ = Json::parse(texto, [&repetidas](int profundidade, Json::parse_event_t evento, Json& valor) {
            return repetidas(profundidade, evento, valor);
        });
    } catch (const Json::parse_error& falha) {
        Erro({}, "not valid JSON (" + Posicao(texto, falha.byte) + ")");
    } catch (const Json::exception&) {
        Erro({}, "not valid JSON (a number out of range)");
    }
    if (repetidas.achou()) Erro(repetidas.primeira(), "appears twice");
}

void ArquivoJson::Erro(const std::string& campo, const std::string& motivo) const {
    throw ErroConteudo(nome_, campo, motivo);
}

int ArquivoJson::Inteiro(const Json& valor, const std::string& campo, int minimo, int maximo) const {
    if (!valor.is_number_integer()) Erro(campo, "must be a whole number");
    const std::int64_t numero = valor.is_number_unsigned()
        ? static_cast<std::int64_t>(std::min<std::uint64_t>(valor.get<std::uint64_t>(),
                                                            std::numeric_limits<std::int64_t>::max()))
        : valor.get<std::int64_t>();
    if (numero < minimo || numero > maximo)
        Erro(campo, "must be " + std::to_string(minimo) + " to " + std::to_string(maximo));
    return static_cast<int>(numero);
}

bool ArquivoJson::Logico(const Json& valor, const std::string& campo) const {
    if (!valor.is_boolean()) Erro(campo, "must be true or false");
    return valor.get<bool>();
}

std::string ArquivoJson::Texto(const Json& valor, const std::string& campo, std::size_t maximo,
                               bool vazioPermitido) const {
    if (!valor.is_string()) Erro(campo, "must be a text");
    const std::string& texto = valor.get_ref<const std::string&>();
    if ((texto.empty() && !vazioPermitido) || texto.size() > maximo)
        Erro(campo, "must have " + std::string(vazioPermitido ? "0" : "1") + " to " + std::to_string(maximo) +
                        " bytes");
    if (!net::wire::isValidUtf8(texto)) Erro(campo, "must be well-formed UTF-8");
    return texto;
}

const Json& ArquivoJson::Lista(const Json& valor, const std::string& campo, std::size_t minimo,
                               std::size_t maximo) const {
    if (!valor.is_array()) Erro(campo, "must be a list");
    if (valor.size() < minimo || valor.size() > maximo)
        Erro(campo, "must have " + std::to_string(minimo) + " to " + std::to_string(maximo) + " entries");
    return valor;
}

ObjetoJson::ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
                       std::initializer_list<std::string_view> campos)
    : arquivo_(arquivo), valor_(valor), caminho_(std::move(caminho)) {
    Conferir(campos);
}

ObjetoJson::ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
                       const std::vector<std::string>& campos)
    : arquivo_(arquivo), valor_(valor), caminho_(std::move(caminho)) {
    Conferir(campos);
}

template <class Campos>
void ObjetoJson::Conferir(const Campos& campos) const {
    if (!valor_.is_object()) arquivo_.Erro(caminho_, "must be an object");
    for (const auto& [chave, _] : valor_.items())
        if (std::find(campos.begin(), campos.end(), chave) == campos.end())
            arquivo_.Erro(Juntar(caminho_, chave), "unknown field");
}

std::string ObjetoJson::Caminho(std::string_view campo) const { return Juntar(caminho_, campo); }

void ObjetoJson::Erro(std::string_view campo, const std::string& motivo) const { arquivo_.Erro(Caminho(campo), motivo); }

const Json& ObjetoJson::Campo(std::string_view campo) const {
    const auto achado = valor_.find(campo);
    if (achado == valor_.end()) Erro(campo, "missing");
    return *achado;
}

int ObjetoJson::Inteiro(std::string_view campo, int minimo, int maximo) const {
    return arquivo_.Inteiro(Campo(campo), Caminho(campo), minimo, maximo);
}

bool ObjetoJson::Logico(std::string_view campo) const { return arquivo_.Logico(Campo(campo), Caminho(campo)); }

std::string ObjetoJson::Texto(std::string_view campo, std::size_t maximo, bool vazioPermitido) const {
    return arquivo_.Texto(Campo(campo), Caminho(campo), maximo, vazioPermitido);
}

const Json& ObjetoJson::Lista(std::string_view campo, std::size_t minimo, std::size_t maximo) const {
    return arquivo_.Lista(Campo(campo), Caminho(campo), minimo, maximo);
}

ObjetoJson ObjetoJson::Objeto(std::string_view campo, std::initializer_list<std::string_view> campos) const {
    return ObjetoJson(arquivo_, Campo(campo), Caminho(campo), campos);
}

}  // namespace scenes
