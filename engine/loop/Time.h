#pragma once
// Time values of the current frame and pass. Inside physics-step calls the time step is the
// fixed physics step.
namespace eng {

class Time {
public:
    static constexpr float cFixedDeltaTime = 0.02f;  // s, one physics step
    static constexpr float cMaxFrameDelta = 0.25f;   // s, cap so a stall never runs away (12 steps)

    // Time step of the pass being run: the physics step inside physics calls, else the frame's.
    static float DeltaTime() { return sInPhysicsStep ? sFixedDeltaTime : sDeltaTime; }
    static float FixedDeltaTime() { return sFixedDeltaTime; }
    static float UnscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float s) { sTimeScale = s < 0.0f ? 0.0f : s; }
    // Scaled time since start at the current frame (or physics step inside physics calls).
    static float TimeSinceStart() {
        return sInPhysicsStep ? static_cast<float>(sFixedTime) : static_cast<float>(sTime);
    }
    static float FixedTime() { return static_cast<float>(sFixedTime); }
    static float UnscaledTime() { return static_cast<float>(sUnscaledTime); }
    static float RealtimeSinceStartup() { return static_cast<float>(sUnscaledTime); }
    static float TimeSinceSceneLoad() { return static_cast<float>(sTime - sSceneLoadTime); }
    static long long FrameCount() { return sFrameCount; }
    static bool InPhysicsStep() { return sInPhysicsStep; }

    // Back to zero; tests and a fresh boot start here.
    static void Reset();

private:
    friend class Loop;
    friend class SceneManager;
    friend class TaskRunner;
    static inline float sFixedDeltaTime = cFixedDeltaTime;
    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline float sTimeScale = 1.0f;
    static inline double sTime = 0.0;
    static inline double sFixedTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline double sSceneLoadTime = 0.0;
    static inline long long sFrameCount = 0;
    static inline bool sInPhysicsStep = false;
};

}  // namespace eng
