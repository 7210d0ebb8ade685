#pragma once
// Reusable vectors for the scene's walks (activation, deactivation, start batches). The walks can
// nest, because a hook may change other objects, so each walk leases its own vector: a lease takes
// a cleared vector that keeps the capacity of earlier uses and gives it back when it ends. Once the
// deepest nesting and the largest walk have been seen, steady frames allocate nothing here.
#include <utility>
#include <vector>

namespace engine {

template <class T> class ScratchVectors {
  public:
    class Lease {
      public:
        explicit Lease(ScratchVectors& pool) : pool_(pool) {
            if (!pool.free_.empty()) {
                v_ = std::move(pool.free_.back());
                pool.free_.pop_back();
            }
        }
        ~Lease() {
            v_.clear();
            pool_.free_.push_back(std::move(v_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return v_; }
        std::vector<T>* operator->() { return &v_; }

      private:
        ScratchVectors& pool_;
        std::vector<T> v_;
    };

  private:
    std::vector<std::vector<T>> free_;
};

} // namespace engine
