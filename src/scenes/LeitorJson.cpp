/*
 * Reads one content file into a JSON tree and hands out its values only after checking their type
 * and range. The ArquivoJson constructor loads the whole text and parses it while Percurso follows
 * the events; its getters then take a value plus the path that names it in an error. ObjetoJson
 * wraps one object, refuses unknown keys when built, and forwards to those getters with paths
 * grown from its own. Failures end in ArquivoJson::Erro, which throws, so code after a check can
 * rely on it. ObjetoJson keeps references, so the ArquivoJson must outlive it.
 */
#include "scenes/LeitorJson.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "net/WireUtf8.h"

namespace scenes {

namespace {

// Content files are small; the cap keeps a wrong path from reading a huge file.
constexpr std::uintmax_t kTamanhoMaximo = 4 * 1024 * 1024;

// The root's path is empty, so its fields get no leading dot: "" with "textos" gives "textos",
// while "textos" with "ok" gives "textos.ok".
std::string Juntar(const std::string& caminho, std::string_view chave) {
    return caminho.empty() ? std::string(chave) : caminho + "." + std::string(chave);
}

// Follows the parse: names the first key an object repeats (the parser keeps the
// last) and stops the parse at a list or object nested deeper than content needs,
// before the tree grows with it.
class Percurso {
public:
    // Thrown through the parser to leave it at once; carries the path of the list or object that
    // was one level too deep.
    struct FundoDemais {
        std::string caminho;
    };

    bool operator()(int, Json::parse_event_t evento, Json& valor) {
        switch (evento) {
        case Json::parse_event_t::object_start: Abrir(false); break;
        case Json::parse_event_t::array_start: Abrir(true); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end: niveis_.pop_back(); break;
        case Json::parse_event_t::key: Chave(valor.get_ref<const std::string&>()); break;
        case Json::parse_event_t::value: Passar(); break;
        }
        // Keeps the value in the tree; false would make the parser drop it.
        return true;
    }
    const std::string& primeira() const { return primeira_; }
    bool achou() const { return achou_; }

private:
    // One list or object still open. A list uses `proximo`, the index its next element will take;
    // an object uses `chave`, the last key read, and `chaves`, the keys seen so far.
    struct Nivel {
        std::string caminho;
        bool lista = false;
        std::size_t proximo = 0;
        std::string chave;
        std::set<std::string> chaves;
    };
    // A plain value only moves its list on: no error names it here.
    void Passar() {
        // In [5, {}] the 5 moves the index from 0 to 1, so the object that follows is named [1].
        if (!niveis_.empty() && niveis_.back().lista) ++niveis_.back().proximo;
    }
    void Abrir(bool lista) {
        std::string caminho;
        if (!niveis_.empty()) {
            Nivel& pai = niveis_.back();
            // A list's child takes the current index and moves it on; an object's child is named
            // by the key that Chave stored just before. The root keeps an empty path.
            caminho = pai.lista ? CaminhoIndice(pai.caminho, pai.proximo++) : Juntar(pai.caminho, pai.chave);
        }
        // Tested before the push, so 16 open levels pass and opening the 17th throws.
        if (niveis_.size() == ArquivoJson::kProfundidadeMaxima) throw FundoDemais{std::move(caminho)};
        niveis_.push_back(Nivel{std::move(caminho), lista, 0, {}, {}});
    }
    void Chave(const std::string& chave) {
        Nivel& atual = niveis_.back();
        atual.chave = chave;
        // Only the first repeat is kept, and the parse goes on, so a syntax error further down is
        // reported in its place.
        if (!atual.chaves.insert(chave).second && !achou_) {
            achou_ = true;
            primeira_ = Juntar(atual.caminho, chave);
        }
    }
    // The open lists and objects, outermost first. Abrir pushes and the end events pop, so the
    // back is the one being read.
    std::vector<Nivel> niveis_;
    std::string primeira_;
    bool achou_ = false;
};

// Stream output keeps the bounds short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string Numero(double valor) {
    std::ostringstream texto;
    texto << valor;
    return texto.str();
}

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
    // With an error code the call returns false instead of throwing, so a missing file also gets
    // this message. The empty field marks an error of the file as a whole.
    if (!std::filesystem::is_regular_file(caminho, erro)) Erro({}, "missing or not a regular file");
    const std::uintmax_t tamanho = std::filesystem::file_size(caminho, erro);
    if (erro) Erro({}, "cannot be read: " + erro.message());
    if (tamanho > kTamanhoMaximo) Erro({}, "larger than " + std::to_string(kTamanhoMaximo) + " bytes");
    // Binary mode, so that no newline is translated and the bytes read match the size asked for
    // above.
    std::ifstream entrada(caminho, std::ios::binary);
    std::string texto(static_cast<std::size_t>(tamanho), '\0');
    entrada.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    // Catches a file that shrank after its size was taken. An empty file gets past this and is
    // refused by the parser.
    if (!entrada || entrada.gcount() != static_cast<std::streamsize>(texto.size())) Erro({}, "cannot be read");

    Percurso percurso;
    try {
        // The parser stores its own copy of the callback, so the lambda refers to `percurso`;
        // passing the object itself would leave the findings in the copy.
        raiz_ = Json::parse(texto, [&percurso](int profundidade, Json::parse_event_t evento, Json& valor) {
            return percurso(profundidade, evento, valor);
        });
    } catch (const Percurso::FundoDemais& fundo) {
        Erro(fundo.caminho, "nests lists and objects deeper than " + std::to_string(kProfundidadeMaxima) + " levels");
    } catch (const Json::parse_error& falha) {
        Erro({}, "not valid JSON (" + Posicao(texto, falha.byte) + ")");
    } catch (const Json::exception&) {
        // Reached for a number too large for a double, such as 1e999. parse_error derives from
        // this exception type, so its handler has to come first.
        Erro({}, "not valid JSON (a number out of range)");
    }
    if (percurso.achou()) Erro(percurso.primeira(), "appears twice");
}

void ArquivoJson::Erro(const std::string& campo, const std::string& motivo) const {
    throw ErroConteudo(nome_, campo, motivo);
}

int ArquivoJson::Inteiro(const Json& valor, const std::string& campo, int minimo, int maximo,
                         const std::string& nota) const {
    // A number written as 5.0 is refused too, as is one too long for 64 bits, because the parser
    // stores both as floating point.
    if (!valor.is_number_integer()) Erro(campo, "must be a whole number");
    // Non-negative numbers arrive unsigned and may not fit a signed 64-bit value.
    const std::int64_t numero = valor.is_number_unsigned()
        ? static_cast<std::int64_t>(std::min<std::uint64_t>(valor.get<std::uint64_t>(),
                                                            std::numeric_limits<std::int64_t>::max()))
        : valor.get<std::int64_t>();
    // The largest unsigned value, 18446744073709551615, was cut to the signed maximum, so it fails
    // here as too big instead of wrapping to -1.
    if (numero < minimo || numero > maximo)
        Erro(campo, "must be " + std::to_string(minimo) + " to " + std::to_string(maximo) + nota);
    return static_cast<int>(numero);
}

float ArquivoJson::Real(const Json& valor, const std::string& campo, double minimo, double maximo) const {
    if (!valor.is_number()) Erro(campo, "must be a number");
    const double numero = valor.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, would be
    // refused as well.
    if (!(numero >= minimo && numero <= maximo)) Erro(campo, "must be " + Numero(minimo) + " to " + Numero(maximo));
    return static_cast<float>(numero);
}

bool ArquivoJson::Logico(const Json& valor, const std::string& campo) const {
    if (!valor.is_boolean()) Erro(campo, "must be true or false");
    return valor.get<bool>();
}

std::string ArquivoJson::Texto(const Json& valor, const std::string& campo, std::size_t maximo,
                               bool vazioPermitido) const {
    if (!valor.is_string()) Erro(campo, "must be a text");
    const std::string& texto = valor.get_ref<const std::string&>();
    // Lengths are in bytes, so an accented letter uses two or more of `maximo`.
    if ((texto.empty() && !vazioPermitido) || texto.size() > maximo)
        Erro(campo, "must have " + std::string(vazioPermitido ? "0" : "1") + " to " + std::to_string(maximo) +
                        " bytes");
    if (!net::wire::isValidUtf8(texto)) Erro(campo, "must be well-formed UTF-8");
    return texto;
}

std::string ArquivoJson::Nome(const Json& valor, const std::string& campo, std::size_t maximo) const {
    if (!valor.is_string()) Erro(campo, "must be a text");
    const std::string& nome = valor.get_ref<const std::string&>();
    // Explicit ASCII ranges do not depend on the locale, and they refuse every byte of an accented
    // letter.
    const bool simples = !nome.empty() && nome.size() <= maximo &&
                         std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                    c == '_';
                         });
    if (!simples) Erro(campo, "must be 1 to " + std::to_string(maximo) + " letters, digits or _");
    return nome;
}

const Json& ArquivoJson::Lista(const Json& valor, const std::string& campo, std::size_t minimo,
                               std::size_t maximo) const {
    if (!valor.is_array()) Erro(campo, "must be a list");
    if (valor.size() >= minimo && valor.size() <= maximo) return valor;
    // Without an upper bound only a list that is too short gets this far, so the messages below
    // speak of the minimum alone.
    if (maximo != kSemLimite)
        Erro(campo, "must have " + std::to_string(minimo) + " to " + std::to_string(maximo) + " entries");
    Erro(campo, minimo == 1 ? std::string("must not be empty")
                            : "must have at least " + std::to_string(minimo) + " entries");
}

ObjetoJson::ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
                       std::span<const std::string_view> campos)
    : arquivo_(arquivo), valor_(valor), caminho_(std::move(caminho)) {
    Conferir(campos);
}

// The span looks at the caller's temporary list, which lasts through the construction; the names
// are not kept afterwards.
ObjetoJson::ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
                       std::initializer_list<std::string_view> campos)
    : ObjetoJson(arquivo, valor, std::move(caminho),
                 std::span<const std::string_view>(campos.begin(), campos.size())) {}

ObjetoJson::ObjetoJson(const ArquivoJson& arquivo, const Json& valor, std::string caminho,
                       const std::vector<std::string>& campos)
    : arquivo_(arquivo), valor_(valor), caminho_(std::move(caminho)) {
    Conferir(campos);
}

// Looks for extra keys only. A listed field that is absent goes unnoticed until Campo is asked for
// it.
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
    // A field holding null counts as present and fails later, at the getter's type check.
    const auto achado = valor_.find(campo);
    if (achado == valor_.end()) Erro(campo, "missing");
    return *achado;
}

int ObjetoJson::Inteiro(std::string_view campo, int minimo, int maximo, const std::string& nota) const {
    return arquivo_.Inteiro(Campo(campo), Caminho(campo), minimo, maximo, nota);
}

float ObjetoJson::Real(std::string_view campo, double minimo, double maximo) const {
    return arquivo_.Real(Campo(campo), Caminho(campo), minimo, maximo);
}

bool ObjetoJson::Logico(std::string_view campo) const { return arquivo_.Logico(Campo(campo), Caminho(campo)); }

std::string ObjetoJson::Texto(std::string_view campo, std::size_t maximo, bool vazioPermitido) const {
    return arquivo_.Texto(Campo(campo), Caminho(campo), maximo, vazioPermitido);
}

std::string ObjetoJson::Nome(std::string_view campo, std::size_t maximo) const {
    return arquivo_.Nome(Campo(campo), Caminho(campo), maximo);
}

const Json& ObjetoJson::Lista(std::string_view campo, std::size_t minimo, std::size_t maximo) const {
    return arquivo_.Lista(Campo(campo), Caminho(campo), minimo, maximo);
}

// The inner object's keys are checked right here, and its errors carry the full path from the
// root.
ObjetoJson ObjetoJson::Objeto(std::string_view campo, std::initializer_list<std::string_view> campos) const {
    return ObjetoJson(arquivo_, Campo(campo), Caminho(campo), campos);
}

}  // namespace scenes
