// RunStatic<T>: class-wide state of game classes that lives for the whole run
// (a static instance, a shared list). Every new World resets each one to its
// initial value, so each World, and each test, is a fresh run.
//   static inline toy::RunStatic<std::vector<int>> fingerIds;
#pragma once

#include <functional>
#include <utility>

namespace toy {

class RunStatics {
public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

template <class T>
class RunStatic {
public:
    RunStatic() : RunStatic(T{}) {}
    explicit RunStatic(T initial) : initial_(initial), value_(std::move(initial)) {
        RunStatics::add([this] { value_ = initial_; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    T& get() { return value_; }
    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    RunStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator T&() { return value_; }

private:
    T initial_;
    T value_;
};

}  // namespace toy
