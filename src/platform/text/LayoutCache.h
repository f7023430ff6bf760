#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/text/TextMesh.h"
#include "platform/text/TextRequest.h"

namespace engine {

/// The most recently used layouts by request, at most `capacity` of them; the least
/// recently used one goes first.
class LayoutCache {
public:
    explicit LayoutCache(size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    /// The cached layout, now the most recently used; null when absent.
    std::shared_ptr<const TextMesh> Find(const TextRequest& request);
    void Insert(const TextRequest& request, std::shared_ptr<const TextMesh> mesh);
    void Clear();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        TextRequest request;
        std::shared_ptr<const TextMesh> mesh;
    };
    using Key = std::reference_wrapper<const TextRequest>;  // into the entry's own request
    struct KeyHash {
        size_t operator()(Key k) const { return TextRequestHash{}(k.get()); }
    };
    struct KeyEqual {
        bool operator()(Key a, Key b) const { return a.get() == b.get(); }
    };

    size_t capacity_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash, KeyEqual> index_;
};

}  // namespace engine
