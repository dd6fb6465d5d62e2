/*
 * Turns group faders into linear gains and moves mixer parameters between snapshots. Groups store
 * no volume: each holds a key into the mixer's parameter map, so SetFloat, snapshots and
 * transitions all work on the same values. Groups and snapshots point back to the mixer weakly,
 * which avoids an ownership cycle, and they must cope with it being gone. A transition records
 * start and target values once, and AdvanceTransition then blends between them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {
// Sources pick up a fader change at once rather than at the next frame.
void RefreshSources() {
    // Without a loop, or when the loop has no audio system, there are no sources to update.
    if (!FrameLoop::HasCurrent()) return;
    if (auto* system = AudioSystem::Find(FrameLoop::Current())) system->RefreshGains();
}
} // namespace

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10, which is also the result for anything higher.
// The cut at the bottom returns true zero, where the formula would leave 0.0001 at -80 dB.
float DecibelsToGain(float db) {
    if (db <= kMinVolumeDb) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxVolumeDb) / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::shared_ptr<AudioMixerGroup> parent,
                                 std::string name, std::string parameterKey)
    : mixer_(std::move(mixer)), parent_(std::move(parent)), name_(std::move(name)),
      parameterKey_(std::move(parameterKey)) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Once the mixer is gone this is 0 dB, so the group passes sound through unchanged.
float AudioMixerGroup::volumeDb() const {
    auto mixer = mixer_.lock();
    return mixer ? mixer->ParameterValue(parameterKey_) : 0.0f;
}

// Gains multiply up the tree: -20 dB here and -20 dB on the parent give 0.1 * 0.1 = 0.01. One
// silent group above is enough to make the result 0.
float AudioMixerGroup::effectiveGain() const {
    float gain = DecibelsToGain(volumeDb());
    for (const AudioMixerGroup* g = parent_.get(); g; g = g->parent_.get())
        gain *= DecibelsToGain(g->volumeDb());
    return gain;
}

bool AudioMixerSnapshot::GetFloat(const std::string& parameter, float& value) const {
    auto it = values_.find(parameter);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (auto mixer = mixer_.lock()) mixer->BeginTransition(*this, timeToReach);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The shared_ptr must exist before anything else is set up, since the group and the snapshot
    // take weak pointers to the mixer.
    auto mixer = std::make_shared<AudioMixer>(PassKey{}, std::move(name));
    const std::string key = "#Master.volume";
    // Stored before AddSnapshot runs, because a snapshot copies the parameters present at that
    // moment. It is not exposed, so SetFloat refuses this key.
    mixer->parameters_[key] = Parameter{0.0f, false, true, false};
    mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(mixer, nullptr, "Master", key));
    mixer->currentSnapshot_ = mixer->AddSnapshot("Snapshot").get();
    return mixer;
}

AudioMixer::AudioMixer(PassKey, std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent,
                                                      std::string exposedVolumeName, float volumeDb) {
    if (!parent) parent = masterGroup();
    const bool exposed = !exposedVolumeName.empty();
    // Built while `parent` and `name` still hold their values; both are moved into the group
    // below. A group "Music" under Master without an exposed name gets "#Master/Music.volume".
    std::string key = exposed ? std::move(exposedVolumeName) : "#" + parent->path() + "/" + name + ".volume";
    const float db = std::clamp(volumeDb, kMinVolumeDb, kMaxVolumeDb);
    parameters_[key] = Parameter{db, exposed, true, false};
    // Every snapshot holds every parameter: a new one starts in each at its first value.
    for (auto& snapshot : snapshots_)
        snapshot->SetFloat(key, db);
    auto group = std::make_shared<AudioMixerGroup>(weak_from_this(), std::move(parent), std::move(name), key);
    groups_.push_back(group);
    return group;
}

// A plain, case-sensitive substring test on the full path, so "Music" also finds the groups below
// Master/Music.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

// The snapshots are written first because `name` is moved into the map afterwards. Reusing a name
// replaces the old parameter and clears its override.
void AudioMixer::ExposeParameter(std::string name, float value) {
    for (auto& snapshot : snapshots_)
        snapshot->SetFloat(name, value);
    parameters_[std::move(name)] = Parameter{value, true, false, false};
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& [key, p] : parameters_)
        if (p.exposed) out.push_back(key);
    return out;
}

// Only faders are limited: 30 becomes 20 dB, while another parameter keeps 30.
void AudioMixer::Store(Parameter& p, float value) {
    p.value = p.fader ? std::clamp(value, kMinVolumeDb, kMaxVolumeDb) : value;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !it->second.exposed) return false;
    Store(it->second, value);
    // Takes the parameter out of a running transition too, as AdvanceTransition checks this flag
    // at each step.
    it->second.overridden = true;
    RefreshSources();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !it->second.exposed) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || !it->second.exposed) return false;
    it->second.overridden = false;
    float snapshotValue;
    // When the current snapshot has no value for this name, the present one stays.
    if (currentSnapshot_ && currentSnapshot_->GetFloat(name, snapshotValue)) Store(it->second, snapshotValue);
    RefreshSources();
    return true;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    // Copies parameters whether exposed or not, so later changes to the mixer do not alter the
    // snapshot.
    auto snapshot = std::make_shared<AudioMixerSnapshot>(weak_from_this(), std::move(name));
    for (const auto& [key, p] : parameters_)
        snapshot->SetFloat(key, p.value);
    snapshots_.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots_)
        if (s->name() == name) return s;
    return nullptr;
}

float AudioMixer::ParameterValue(const std::string& key) const {
    auto it = parameters_.find(key);
    return it == parameters_.end() ? 0.0f : it->second.value;
}

void AudioMixer::BeginTransition(const AudioMixerSnapshot& snapshot, float seconds) {
    currentSnapshot_ = &snapshot;
    // Replaces a running transition. Parameters that only the old one was moving stop where they
    // are.
    transition_ = Transition{};
    for (const auto& [key, target] : snapshot.values()) {
        auto it = parameters_.find(key);
        if (it == parameters_.end() || it->second.overridden) continue;
        // The start is the present value, so interrupting a fade halfway continues from there
        // without a jump.
        transition_.values[key] = {it->second.value, target};
    }
    transition_.duration = seconds;
    transition_.active = true;
    if (seconds <= 0 || !FrameLoop::HasCurrent()) {
        AdvanceTransition(0);
        RefreshSources();
        return;
    }
    AudioSystem::ForCurrentLoop().TrackMixer(shared_from_this());
}

// The blend is linear in dB, not in gain: from -20 to 0 over 2 s, 0.5 s gives t = 0.25 and -15 dB.
// A duration of 0 or less counts as finished at once. Sources are not refreshed here.
void AudioMixer::AdvanceTransition(double seconds) {
    if (!transition_.active) return;
    transition_.elapsed += seconds;
    // The slack keeps a sum of frame steps that should land on the duration from falling just short.
    const double t = transition_.duration <= 0 || transition_.elapsed >= transition_.duration - 1e-9
                         ? 1.0
                         : transition_.elapsed / transition_.duration;
    for (const auto& [key, fromTo] : transition_.values) {
        auto it = parameters_.find(key);
        // Checked again because SetFloat may have claimed the parameter since the transition
        // began.
        if (it == parameters_.end() || it->second.overridden) continue;
        const auto [from, to] = fromTo;
        // The last step stores the target itself, so no rounding is left over.
        Store(it->second, t >= 1.0 ? to : static_cast<float>(from + (to - from) * t));
    }
    if (t >= 1.0) transition_ = Transition{};
}

} // namespace engine
