#pragma once
// A tiny HTTP server on the loopback address for web-text tests: it serves the
// bodies it was given by path, and stops by itself when the test ends.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace garagem_test {

class ServidorHttpLocal {
public:
    struct Resposta {
        int status = 200;
        std::string corpo;
        // Without a length the body ends when the connection closes.
        bool comTamanho = true;
        std::chrono::milliseconds atraso{0};
    };

    ServidorHttpLocal();
    ~ServidorHttpLocal();
    ServidorHttpLocal(const ServidorHttpLocal&) = delete;
    ServidorHttpLocal& operator=(const ServidorHttpLocal&) = delete;

    void servir(const std::string& caminho, Resposta resposta);
    // "http://127.0.0.1:port"
    std::string host() const;
    int pedidos() const { return pedidos_; }

    // A loopback address where nothing listens.
    static std::string hostSemServidor();

private:
    void atender();
    void responder(int conexao);

    int socket_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> pedidos_{0};
    std::mutex mutex_;
    std::map<std::string, Resposta> respostas_;
    std::thread thread_;
};

}  // namespace garagem_test
