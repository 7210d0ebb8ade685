#pragma once
// Holder of a protected value's obscured number. The number always lives in a separate holder,
// never in the protected value's own object. A write re-obscures the number with fresh parameters
// in the holder the value already has, so writes in the run loop do not touch the heap; a copy of
// a protected value gets a holder of its own.
#include <memory>

template <class T> class Pvalue {
  public:
    explicit Pvalue(T v) : value(v) {}
    Pvalue(const Pvalue& other) : value(other.value) {}
    Pvalue& operator=(const Pvalue&) = default;

    T value;
};

// Puts `v` into `holder`, making the holder only when there is none yet.
template <class T> void SetHolder(std::unique_ptr<Pvalue<T>>& holder, T v) {
    if (holder)
        holder->value = v;
    else
        holder = std::make_unique<Pvalue<T>>(v);
}

// Gives `holder` the number of `other` (a holder of its own), or none when `other` has none.
template <class T>
void CopyHolder(std::unique_ptr<Pvalue<T>>& holder, const std::unique_ptr<Pvalue<T>>& other) {
    if (other)
        SetHolder(holder, other->value);
    else
        holder.reset();
}
