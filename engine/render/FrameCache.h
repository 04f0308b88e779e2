#pragma once

#include <map>
#include <utility>

namespace engine {

// Keeps values that frames keep asking for; a value nobody asked for in
// `maxIdleFrames` frames is dropped, so changing texts do not pile up.
template <class Key, class Value>
class FrameCache {
public:
    explicit FrameCache(long maxIdleFrames) : maxIdleFrames_(maxIdleFrames) {}

    Value* Find(const Key& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        it->second.lastUsed = frame_;
        return &it->second.value;
    }

    Value& Insert(Key key, Value value) {
        auto& entry = entries_[std::move(key)];
        entry = {std::move(value), frame_};
        return entry.value;
    }

    void BeginFrame() {
        ++frame_;
        std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > maxIdleFrames_; });
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Value value;
        long lastUsed = 0;
    };

    std::map<Key, Entry> entries_;
    long frame_ = 0;
    long maxIdleFrames_;
};

}  // namespace engine
