/*
 * Answers one request per connection, one connection at a time, on a background thread. The
 * constructor opens the socket before starting the thread, so host() has its port from the start.
 * The test's thread and the server's share respostas_ under mutex_, while the stop flag and the
 * request count are atomic. The destructor sets the flag and joins the thread before closing the
 * socket, which the thread uses until then.
 */
#include "support/ServidorHttpLocal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace garagem_test {

namespace {

int AbrirSocket(int& porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("cannot open a socket");
    const int sim = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    endereco.sin_port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || ::listen(s, 8) != 0) {
        ::close(s);
        throw std::runtime_error("cannot listen on the loopback address");
    }
    socklen_t tamanho = sizeof endereco;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    porta = ntohs(endereco.sin_port);
    return s;
}

bool Pronto(int fd, int milissegundos) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, milissegundos) > 0;
}

void Enviar(int fd, const std::string& dados) {
    std::size_t enviado = 0;
    while (enviado < dados.size()) {
        // A send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL
        // keeps a client that hung up from ending the process with SIGPIPE.
        const ssize_t n = ::send(fd, dados.data() + enviado, dados.size() - enviado, MSG_NOSIGNAL);
        if (n <= 0) return;
        enviado += static_cast<std::size_t>(n);
    }
}

}  // namespace

ServidorHttpLocal::ServidorHttpLocal() {
    socket_ = AbrirSocket(porta_);
    thread_ = std::thread([this] { atender(); });
}

ServidorHttpLocal::~ServidorHttpLocal() {
    parar_ = true;
    thread_.join();
    ::close(socket_);
}

void ServidorHttpLocal::servir(const std::string& caminho, Resposta resposta) {
    std::lock_guard lock(mutex_);
    respostas_[caminho] = std::move(resposta);
}

std::string ServidorHttpLocal::host() const { return "http://127.0.0.1:" + std::to_string(porta_); }

std::string ServidorHttpLocal::hostSemServidor() {
    int porta = 0;
    // Opening and closing a socket yields a port that was free a moment ago.
    const int s = AbrirSocket(porta);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(porta);
}

void ServidorHttpLocal::atender() {
    while (!parar_) {
        // The short wait lets the loop notice parar_ when nobody connects; accept alone would
        // block.
        if (!Pronto(socket_, 20)) continue;
        const int conexao = ::accept(socket_, nullptr, nullptr);
        if (conexao < 0) continue;
        responder(conexao);
        ::close(conexao);
    }
}

void ServidorHttpLocal::responder(int conexao) {
    std::string pedido;
    char bloco[1024];
    // Reads until the blank line that ends the headers, at least 8192 bytes, a second of silence
    // or a closed connection.
    while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 8192 && Pronto(conexao, 1000)) {
        const ssize_t n = ::recv(conexao, bloco, sizeof bloco, 0);
        if (n <= 0) break;
        pedido.append(bloco, static_cast<std::size_t>(n));
    }
    ++pedidos_;
    // The path lies between the first two spaces. In "GET /a.txt HTTP/1.1" they are at 3 and 10,
    // so six characters are taken from position 4.
    const std::size_t inicio = pedido.find(' ');
    const std::size_t fim = inicio == std::string::npos ? inicio : pedido.find(' ', inicio + 1);
    const std::string caminho = fim == std::string::npos ? "" : pedido.substr(inicio + 1, fim - inicio - 1);

    Resposta resposta{404, "not found", true, {}};
    {
        // The answer is copied under the lock, so servir is not held up during the delay.
        std::lock_guard lock(mutex_);
        if (auto it = respostas_.find(caminho); it != respostas_.end()) resposta = it->second;
    }
    // Waits in small steps so that a stopping server does not hang on a slow answer.
    for (auto espera = resposta.atraso; espera.count() > 0 && !parar_; espera -= std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string cabecalho = "HTTP/1.1 " + std::to_string(resposta.status) + " X\r\nConnection: close\r\n";
    if (resposta.comTamanho) cabecalho += "Content-Length: " + std::to_string(resposta.corpo.size()) + "\r\n";
    Enviar(conexao, cabecalho + "\r\n" + resposta.corpo);
}

}  // namespace garagem_test
