#pragma once
// First-in first-out list of free pooled objects. A ring buffer: once it has grown to the largest
// number of free objects seen, taking and returning allocate nothing.
#include <cstddef>
#include <vector>

template <class T> class FifoPool {
  public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void push_back(T* item) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = item;
        ++count_;
    }
    // The oldest free object, left in the pool; the pool must not be empty.
    T* front() const { return ring_[head_]; }
    // The oldest free object, taken out; the pool must not be empty.
    T* pop_front() {
        T* item = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return item;
    }
    bool contains(const T* item) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (ring_[(head_ + i) % ring_.size()] == item) return true;
        return false;
    }

  private:
    void Grow() {
        std::vector<T*> bigger(ring_.empty() ? 16 : ring_.size() * 2, nullptr);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<T*> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
