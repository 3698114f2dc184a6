/*
 * Queues the scripted answer when a dialog is opened and hands it to the subscribers from the
 * world's frame hook, which is registered for exactly this object's lifetime.
 */
#include "platform/FilePicker.h"

namespace platform {

FilePicker::FilePicker(engine::World& world) : world_(world) {
    hook_ = world_.addFrameHook([this] { deliver(); });
}

FilePicker::~FilePicker() { world_.removeFrameHook(hook_); }

int FilePicker::subscribe(Complete handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void FilePicker::unsubscribe(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void FilePicker::openSingleFileAsync(FileDialog dialog) {
    world_.log().info("FilePicker: " + dialog.title);
    dialogs_.push_back(std::move(dialog));
    // The answer is fixed here, so changing it later does not affect a dialog already open.
    pending_.push_back(answer);
}

void FilePicker::deliver() {
    auto respostas = std::move(pending_);
    pending_.clear();
    for (const auto& resposta : respostas) {
        const std::vector<std::string> todos = resposta ? std::vector<std::string>{*resposta} : std::vector<std::string>{};
        // Handlers may subscribe or unsubscribe while being called; iterating a copy keeps the
        // loop valid.
        auto copia = handlers_;
        for (auto& [id, h] : copia) h(resposta.has_value(), resposta.value_or(""), todos);
    }
}

}  // namespace platform
