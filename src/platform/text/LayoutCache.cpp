/*
 * Keeps recent text layouts in a list ordered by use, with a hash index pointing into it. Splicing
 * moves an entry without invalidating its iterator or the request its key refers to.
 */
#include "platform/text/LayoutCache.h"

namespace engine {

std::shared_ptr<const TextMesh> LayoutCache::Find(const TextRequest& request) {
    auto it = index_.find(std::cref(request));
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->mesh;
}

void LayoutCache::Insert(const TextRequest& request, std::shared_ptr<const TextMesh> mesh) {
    if (auto it = index_.find(std::cref(request)); it != index_.end()) {
        it->second->mesh = std::move(mesh);
        entries_.splice(entries_.begin(), entries_, it->second);
        return;
    }
    if (entries_.size() >= capacity_) {
        // The index entry goes first, because its key refers to the request that pop_back
        // destroys.
        index_.erase(std::cref(entries_.back().request));
        entries_.pop_back();
    }
    entries_.push_front({request, std::move(mesh)});
    index_.emplace(std::cref(entries_.front().request), entries_.begin());
}

void LayoutCache::Clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace engine
