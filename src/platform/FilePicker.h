#pragma once
// The device's file picker: an asynchronous single-file dialog whose answer arrives
// on the main thread in a later frame. What the dialog answers is set by the
// runner or a test (a file, or a cancel); every dialog asked for is recorded.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"

namespace platform {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

struct FileDialog {
    std::string title, folder, defaultName;
    std::vector<FileFilter> filters;
};

class FilePicker {
public:
    using Complete = std::function<void(bool selected, const std::string& file, const std::vector<std::string>& all)>;

    explicit FilePicker(engine::World& world);
    ~FilePicker();
    FilePicker(const FilePicker&) = delete;
    FilePicker& operator=(const FilePicker&) = delete;

    // What the next dialogs answer: a file, or none for a cancel.
    std::optional<std::string> answer;

    int subscribe(Complete handler);
    void unsubscribe(int id);
    std::size_t subscribers() const { return handlers_.size(); }

    void openSingleFileAsync(FileDialog dialog);
    const std::vector<FileDialog>& dialogs() const { return dialogs_; }

private:
    void deliver();

    engine::World& world_;
    engine::World::HookId hook_;
    std::vector<std::pair<int, Complete>> handlers_;
    int next_ = 1;
    std::vector<FileDialog> dialogs_;
    std::vector<std::optional<std::string>> pending_;
};

}  // namespace platform
