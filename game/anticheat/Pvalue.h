#pragma once
// Holder of a protected value's obscured number. The number always lives in a separate holder, and
// each write puts it in a new one, so it never stays at one address for a memory scanner to follow.

template <class T> class Pvalue {
  public:
    explicit Pvalue(T v) : value(v) {}
    Pvalue(const Pvalue& other) : value(other.value) {}
    Pvalue& operator=(const Pvalue&) = default;

    T value;
};
