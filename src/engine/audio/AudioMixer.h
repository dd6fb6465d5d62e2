#pragma once
// A mixer: a tree of groups under "Master", each with a fader in dB, and named float parameters.
// A group's fader is a parameter of the mixer; giving it an exposed name lets code reach it with
// SetFloat/GetFloat. Snapshots hold values for parameters; TransitionTo moves every parameter the
// snapshot holds from its present value to the snapshot's, linearly, over the given seconds of the
// frame loop's clock (game time, or real time with UpdateMode::UnscaledTime).
//
// A parameter written with SetFloat is no longer moved by snapshots until ClearFloat hands it back
// (it then takes the value of the snapshot last transitioned to).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

inline constexpr float kMinVolumeDb = -80.0f;
inline constexpr float kMaxVolumeDb = 20.0f;
// -80 dB and below is silence.
float DecibelsToGain(float db);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::shared_ptr<AudioMixerGroup> parent,
                    std::string name, std::string parameterKey);

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    // "Master/Music/Effects".
    std::string path() const;
    // The key of this group's fader among the mixer's parameters (its exposed name when it has one).
    const std::string& parameterKey() const { return parameterKey_; }

    // This group's own fader.
    float volumeDb() const;
    // The linear gain of this group and every group above it.
    float effectiveGain() const;

private:
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::string name_;
    std::string parameterKey_;
};

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::weak_ptr<AudioMixer> mixer, std::string name)
        : mixer_(std::move(mixer)), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

    // The values this snapshot moves parameters to. Keys are exposed names (or a group's key).
    void SetFloat(const std::string& parameter, float value) { values_[parameter] = value; }
    void SetGroupVolume(const AudioMixerGroup& group, float db) { values_[group.parameterKey()] = db; }
    bool GetFloat(const std::string& parameter, float& value) const;
    const std::map<std::string, float>& values() const { return values_; }

    // Moves the mixer to this snapshot over `timeToReach` seconds (at once for 0 or less, or when no
    // frame loop is running).
    void TransitionTo(float timeToReach);

private:
    std::weak_ptr<AudioMixer> mixer_;
    std::string name_;
    std::map<std::string, float> values_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    enum class UpdateMode { Normal, UnscaledTime };

    // A mixer with its "Master" group and one snapshot, "Snapshot", holding the starting values.
    static std::shared_ptr<AudioMixer> Create(std::string name = "AudioMixer");
    AudioMixer(PassKey, std::string name);

    const std::string& name() const { return name_; }
    UpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    const std::shared_ptr<AudioMixerGroup>& masterGroup() const { return groups_.front(); }
    // A group under `parent` (Master when null) with its fader at `volumeDb`; `exposedVolumeName`
    // makes the fader reachable through SetFloat/GetFloat.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                              std::string exposedVolumeName = {}, float volumeDb = 0.0f);
    // Groups whose path contains `subPath` ("Music", "Master/Music"), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // An exposed float that is not a fader (an effect's setting).
    void ExposeParameter(std::string name, float value);
    std::vector<std::string> exposedParameters() const;

    // False for a name that is not exposed.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    bool ClearFloat(const std::string& name);

    // A snapshot holding the present value of every parameter.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return snapshots_; }

    bool transitioning() const { return transition_.active; }
    // Moves a running transition on (the audio system calls this once per frame).
    void AdvanceTransition(double seconds);

    // Any parameter by key, exposed or not (0 for an unknown key).
    float ParameterValue(const std::string& key) const;

private:
    friend class AudioMixerSnapshot;
    struct Parameter {
        float value = 0;
        bool exposed = false;
        bool fader = false;      // a group's volume: kept within -80..20 dB
        bool overridden = false; // written by SetFloat: snapshots leave it alone
    };
    struct Transition {
        bool active = false;
        double elapsed = 0, duration = 0;
        std::map<std::string, std::pair<float, float>> values; // key -> (from, to)
    };
    void BeginTransition(const AudioMixerSnapshot& snapshot, float seconds);
    void Store(Parameter& p, float value);

    std::string name_;
    UpdateMode updateMode_ = UpdateMode::Normal;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter> parameters_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    const AudioMixerSnapshot* currentSnapshot_ = nullptr;
    Transition transition_;
};

} // namespace engine
