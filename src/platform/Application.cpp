/*
 * Records and logs each opened address, and passes the quit on to the world once.
 */
#include "platform/Application.h"

#include "engine/World.h"

namespace platform {

Application::Application(engine::World& world, Settings settings) : world_(world), settings_(std::move(settings)) {}

void Application::openURL(const std::string& url) {
    opened_.push_back(url);
    world_.log().info("application: open " + url);
}

void Application::quit() {
    if (quit_) return;
    // Set before the call, so a nested quit() returns at once.
    quit_ = true;
    world_.applicationQuit();
}

}  // namespace platform
