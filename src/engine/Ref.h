#pragma once
// Handles to engine objects that read as null once the object is gone.

#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at: carries the token that dies with it.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) life_ = object->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = get();
        if (!object) {
            std::fputs("engine: dereferenced a Ref to an object that is gone\n", stderr);
            std::abort();
        }
        return *object;
    }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* object_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
