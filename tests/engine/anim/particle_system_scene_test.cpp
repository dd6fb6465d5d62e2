// Particle systems on the manual clock: counts over time from a rate and from bursts, lifetimes,
// the particle cap, stop/clear/restart/pause with children, delays, gravity and simulation space.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "support/SceneFixture.h"

using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;

namespace {

// Runs particle systems for counted frames and checks how many particles live, where they are and
// whether the system still plays. A helper creates systems that emit nothing by themselves, and a
// test adds the rate, bursts or direct emission it needs. Play emits nothing yet: particles appear
// as frames run, whereas Emit adds them at once. Sixty frames make one second, and the counts are
// mostly chosen just before and after an expected change.
class ParticleSystemTest : public testsupport::SceneFixture {
protected:
    // Makes a stopped, empty system with a single one-second cycle, no rate and particles that
    // live half a second. With a parent, its object becomes a child of that one.
    ParticleSystem& System(const char* name = "Confetti", engine::GameObject* parent = nullptr) {
        auto& go = parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); // playOnAwake started it
        ps.rateOverTime = 0;
        ps.startLifetime = 0.5f;
        ps.looping = false;
        ps.duration = 1;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndTheSystemPlaysUntilItsCycleAndParticlesAreDone) {
    auto& ps = System();
    ps.bursts = {ParticleBurst(0, 20)};
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 0);
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 20);
    // The burst belongs to time 0, so at frame 29 its particles are just short of their 0.5 s, and
    // the next frame ends them.
    RunFrames(28);
    EXPECT_EQ(ps.particleCount(), 20);
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 0) << "half a second old";
    EXPECT_TRUE(ps.isPlaying()) << "the one-second cycle is not over";
    // This brings the total to 60 frames, the end of the cycle. With no particles left either, the
    // system stops by itself.
    RunFrames(30);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, RateOverTimeReachesASteadyCountOfRateTimesLifetime) {
    auto& ps = System();
    ps.rateOverTime = 10;
    ps.startLifetime = 1;
    ps.looping = true;
    ps.Play();
    // At 10 per second a particle is due every 0.1 s, which is six frames, so after three there is
    // none.
    RunFrames(3);
    EXPECT_EQ(ps.particleCount(), 0);
    RunFrames(3);
    EXPECT_EQ(ps.particleCount(), 1) << "one every sixth of a second";
    // 63 frames are 1.05 s: ten have been emitted, at 0.1 to 1.0 s, and the oldest lasts until 1.1
    // s. Stopping between two emissions keeps the count away from a rounding edge.
    RunFrames(57);
    EXPECT_EQ(ps.particleCount(), 10);
    RunFrames(60);
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, BurstsRepeatEachCycleAndTheCapHoldsTheCount) {
    auto& ps = System();
    ps.looping = true;
    ps.duration = 0.5f;
    ps.startLifetime = 2;
    // The second burst gives 3 particles twice, 0.1 s apart, so one cycle of half a second adds 5
    // + 3 + 3 = 11.
    ps.bursts = {ParticleBurst(0.1f, 5), ParticleBurst(0.2f, 3, 3, 2, 0.1f)};
    ps.Play();
    RunFrames(7); // 0.117 s: the first burst
    EXPECT_EQ(ps.particleCount(), 5);
    RunFrames(6); // 0.217 s
    EXPECT_EQ(ps.particleCount(), 8);
    RunFrames(6); // 0.317 s: the second burst's second cycle
    EXPECT_EQ(ps.particleCount(), 11);
    RunFrames(18); // 0.617 s: into the next cycle
    // The first burst has come again at 0.6 s and the second is not due until 0.7 s. Particles
    // live for 2 s, so none has gone yet: 11 + 5 = 16.
    EXPECT_EQ(ps.particleCount(), 16);

    // There is room for two more, so the next burst of 3 is cut short and the later ones add
    // nothing. The first particles would not end before 2.1 s.
    ps.maxParticles = 18;
    RunFrames(30);
    EXPECT_EQ(ps.particleCount(), 18);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnOrClearsThemWithChildrenToo) {
    auto& parent = System("Effects");
    auto& child = System("Sparks", &parent.gameObject());
    parent.bursts = child.bursts = {ParticleBurst(0, 4)};
    parent.Play();
    RunFrames(1);
    EXPECT_EQ(parent.particleCount(), 4);
    EXPECT_EQ(child.particleCount(), 4) << "played with its parent";

    // By default this ends emission for the children too but leaves the living particles; 11
    // frames in all are well within their 30.
    parent.Stop();
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(parent.IsAlive());
    RunFrames(10);
    EXPECT_EQ(child.particleCount(), 4);
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    // False leaves the children out, so the child, emptied above, has to stay empty.
    parent.Play(false);
    RunFrames(1);
    EXPECT_EQ(parent.particleCount(), 4);
    EXPECT_EQ(child.particleCount(), 0) << "only itself";
    parent.Clear();
    EXPECT_EQ(parent.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RestartPauseAndStartDelay) {
    auto& ps = System();
    ps.bursts = {ParticleBurst(0, 3)};
    // Six frames are 0.1 s and seven about 0.117 s, so the delay ends within the seventh frame,
    // and the burst comes in that same frame.
    ps.startDelay = 0.11f;
    ps.Play();
    RunFrames(6);
    EXPECT_EQ(ps.particleCount(), 0) << "still waiting";
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 3);

    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    // A full second is twice the particles' lifetime, so they would be gone if a pause let them
    // age.
    RunFrames(60);
    EXPECT_EQ(ps.particleCount(), 3) << "held, not aged";
    // Play after a pause goes on from where it was: the particles use up the rest of their life,
    // and the burst does not come again.
    ps.Play();
    RunFrames(30);
    EXPECT_EQ(ps.particleCount(), 0);

    // Without the delay, the restarted burst is due in the first frame.
    ps.startDelay = 0;
    ps.Restart();
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 3) << "the burst again";
    ps.Emit(2);
    // Emit adds to the living particles at once, with no frame in between.
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, ParticlesFallWithGravityAndStayWhereTheyWereBornInWorldSpace) {
    auto& ps = System();
    ps.startSpeed = 0;
    ps.startLifetime = 5;
    ps.gravityModifier = 1;
    // The system has not been played, yet emitted particles still move as frames run.
    ps.Emit(1);
    RunFrames(30);
    ASSERT_EQ(ps.particleCount(), 1);
    // Half a second at 9.81 gives a speed of 4.905 downwards. The fall is about 1.23 units, so the
    // position check leaves room for the error of stepping.
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(ps.particles()[0].position.y, -1.0f);

    auto& world = System("World");
    world.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    world.startSpeed = 0;
    world.startLifetime = 5;
    // The emitter is placed before Emit because a world-space particle keeps the position it was
    // born at.
    world.transform().setPosition({10, 0, 0});
    world.Emit(1);
    auto& local = System("Local");
    local.startSpeed = 0;
    local.startLifetime = 5;
    local.transform().setPosition({10, 0, 0});
    local.Emit(1);

    // Both emitters move after the emission and no frame runs before the checks, so the difference
    // comes from how each position is turned into a world one.
    world.transform().setPosition({20, 0, 0});
    local.transform().setPosition({20, 0, 0});
    EXPECT_FLOAT_EQ(world.WorldPosition(world.particles()[0]).x, 10);
    EXPECT_FLOAT_EQ(local.WorldPosition(local.particles()[0]).x, 20)
        << "local particles move with the emitter";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirLifetimeSettingsAndRandomRunsRepeat) {
    auto& ps = System();
    ps.startLifetime = 1;
    ps.startSize = 2;
    ps.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    ps.colorOverLifetime = std::make_pair(engine::Color::white(), engine::Color::white().WithAlpha(0));
    ps.Emit(1);
    RunFrames(30);
    // Halfway through its one-second life the curve gives 0.5, which multiplies the start size of
    // 2. Alpha is halfway between 1 and 0 as well.
    EXPECT_NEAR(ps.particles()[0].size, 1, 1e-3f);
    EXPECT_NEAR(ps.particles()[0].color.a, 0.5f, 1e-3f);

    auto& a = System("A");
    auto& b = System("B");
    // Both systems get the same settings and a random speed between 1 and 5. Matching velocities,
    // particle by particle, show that new systems draw the same sequence of random numbers.
    for (ParticleSystem* p : {&a, &b}) {
        p->startSpeed = engine::MinMaxFloat(1, 5);
        p->bursts = {ParticleBurst(0, 3)};
        p->Play();
    }
    RunFrames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.particles()[static_cast<std::size_t>(i)].velocity,
                  b.particles()[static_cast<std::size_t>(i)].velocity);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndPlayOnAwakePlaysAgain) {
    auto& ps = System();
    ps.bursts = {ParticleBurst(0, 2)};
    ps.Play();
    RunFrames(1);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    // The helper leaves playOnAwake on, so activation alone starts the system again from the
    // beginning, and its burst at time 0 comes with the next frame.
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    RunFrames(1);
    EXPECT_EQ(ps.particleCount(), 2);
}

} // namespace
