// SdlAudioPlayer.cpp
// Sound items and the playlist on SDL2_mixer.
#include "engine/sdl/SdlAudioPlayer.h"

#include "engine/core/Log.h"
#include "engine/sdl/MixerLibrary.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Engine
{

namespace
{

// Plays short sounds on mixer channels and one playlist at a time as the mixer's music. Open
// brings up the library, SDL's audio and the device in that order before a player exists, and the
// destructor shuts the device and SDL's audio down again. PlayPlaylist starts a track, and after
// that Update must be called regularly: it moves fades along and starts the next track. A null
// _playlist means that no music is on.
constexpr int Frequency = 44100;
// In sample frames: at 44100 a second, one buffer holds about 23 ms of sound.
constexpr int ChunkSize = 1024;
// Enough for a burst of coin sounds over letters and taps.
constexpr int Channels = 16;

const MixerLibrary& Mixer()
{
    return MixerLibrary::Opened();
}

/**
 * Whether the system has a sound card or a sound server to play on. Without either, the library's own
 * search for an output prints a page of the sound system's errors and finds nothing.
 */
bool HasSoundOutput()
{
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator device("/dev/snd", error), end; !error && device != end;
         device.increment(error))
        if (device->path().filename().string().starts_with("pcm"))
            return true;
    if (std::getenv("PULSE_SERVER"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (fs::exists(fs::path(runtime) / "pulse/native", error) ||
                       fs::exists(fs::path(runtime) / "pipewire-0", error));
#else
    return true;
#endif
}

/** Starts SDL's audio on the system's output, or on its silent dummy output when there is none. */
bool StartAudio()
{
    // A driver named by the player's environment is left to SDL.
    const bool silent = !std::getenv("SDL_AUDIODRIVER") && !HasSoundOutput();
    if (silent)
    {
        Log::Info("[Audio] No sound card or sound server: the game plays silently.");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (silent)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return started;
}

} // namespace

void SdlAudioPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mixer().FreeChunk(chunk);
}

void SdlAudioPlayer::MusicDeleter::operator()(_Mix_Music* music) const
{
    Mixer().FreeMusic(music);
}

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::Open(const AudioBank& bank, const std::string& root,
                                                     std::string& failure)
{
    const MixerLibrary* mixer = MixerLibrary::Open(failure);
    if (!mixer)
        return nullptr;
    if (!StartAudio())
    {
        failure = SDL_GetError();
        return nullptr;
    }
    if (mixer->OpenAudio(Frequency, MIX_DEFAULT_FORMAT, 2, ChunkSize) != 0)
    {
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->AllocateChannels(Channels);
    auto player = std::make_unique<SdlAudioPlayer>(OpenKey{}, bank, root);
    player->LoadSounds();
    return player;
}

SdlAudioPlayer::SdlAudioPlayer(OpenKey, AudioBank bank, std::string root)
    : _bank(std::move(bank)), _root(std::move(root))
{
}

// Playback is halted before the music and the sounds are freed, and both are freed before the
// device closes, because their deleters call the mixer. Channel -1 means all channels.
SdlAudioPlayer::~SdlAudioPlayer()
{
    Mixer().HaltMusic();
    _music.reset();
    Mixer().HaltChannel(-1);
    _sounds.clear();
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::LoadSounds()
{
    for (const auto& [id, path] : _bank.Sounds)
    {
        const std::string file = _root + "/" + path;
        // Opened here so that a missing file is told apart from one that does not decode.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        // The 1 hands the source over to the mixer, which closes it even when decoding fails.
        Mix_Chunk* chunk = source ? Mixer().LoadWAV_RW(source, 1) : nullptr;
        if (chunk)
            _sounds.emplace(id, chunk);
        else
            Log::Error(fmt::format("[Audio] Could not load the sound '{0}' from '{1}': {2}", id, path,
                                   SDL_GetError()));
    }
}

void SdlAudioPlayer::PlaySound(std::string_view id)
{
    const auto found = _sounds.find(id);
    if (found == _sounds.end())
    {
        Log::Warning(fmt::format("[Audio] No sound item '{0}'", id));
        return;
    }
    // With every channel busy the sound is dropped: a missed tap sound beats a cut-off one.
    Mixer().PlayChannel(-1, found->second.get(), 0);
}

void SdlAudioPlayer::PlayPlaylist(std::string_view name)
{
    const auto found = _bank.Playlists.find(name);
    if (found == _bank.Playlists.end())
    {
        Log::Warning(fmt::format("[Audio] No playlist '{0}'", name));
        return;
    }
    // Points into the player's own copy of the bank, so it stays valid as long as that map is left
    // unchanged.
    _playlist = &found->second;
    _paused = false;
    _pauseAfterFade = false;
    _fadeSecondsLeft = 0;
    // An earlier fade may have left the volume at 0.
    SetVolume(1);
    StartTrack(0);
}

void SdlAudioPlayer::StartTrack(size_t first)
{
    const std::vector<std::string>& tracks = *_playlist;
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        // Wraps round the list: with 3 tracks, a first of 3 tries 0, 1, 2. An empty list never
        // gets here, so there is no division by zero, and the playlist is dropped below.
        const size_t index = (first + i) % tracks.size();
        const std::string file = _root + "/" + tracks[index];
        std::unique_ptr<_Mix_Music, MusicDeleter> music(Mixer().LoadMUS(file.c_str()));
        // Played once, so that PlayingMusic turns false at the track's end and Update can move on.
        if (!music || Mixer().PlayMusic(music.get(), 1) != 0)
        {
            Log::Error(
                fmt::format("[Audio] Could not play the track '{0}': {1}", tracks[index], SDL_GetError()));
            continue;
        }
        _music = std::move(music); // the previous track stopped when this one started
        _track = index;
        return;
    }
    Log::Error("[Audio] No track of the playlist plays; the music stops.");
    Mixer().HaltMusic();
    _music.reset();
    _playlist = nullptr;
}

void SdlAudioPlayer::PauseMusic(float fadeSeconds)
{
    if (!_playlist || _paused)
        return;
    if (fadeSeconds > 0)
    {
        FadeTo(0, fadeSeconds);
        // The music is still playing here; StepFade calls this method again with 0 when the fade
        // ends, and only then is _paused set.
        _pauseAfterFade = true;
        return;
    }
    Mixer().PauseMusic();
    _paused = true;
    _fadeSecondsLeft = 0;
}

void SdlAudioPlayer::ResumeMusic(float fadeSeconds)
{
    if (!_playlist)
        return;
    // Calls off a pause whose fade is still running; the fade in then starts from the volume
    // reached so far.
    _pauseAfterFade = false;
    if (_paused)
    {
        if (fadeSeconds > 0)
            SetVolume(0); // fade in from silence
        Mixer().ResumeMusic();
        _paused = false;
    }
    if (fadeSeconds > 0)
    {
        FadeTo(1, fadeSeconds);
        return;
    }
    _fadeSecondsLeft = 0;
    SetVolume(1);
}

void SdlAudioPlayer::Update(float unscaledDeltaSeconds)
{
    if (!_playlist || _paused)
        return;
    if (_fadeSecondsLeft > 0)
        StepFade(unscaledDeltaSeconds);
    // _paused is tested again because StepFade may just have paused the music.
    if (!_paused && !Mixer().PlayingMusic())
        StartTrack(_track + 1);
}

void SdlAudioPlayer::FadeTo(float volume, float seconds)
{
    _fadeTarget = volume;
    _fadeSecondsLeft = seconds;
}

void SdlAudioPlayer::StepFade(float seconds)
{
    if (seconds < _fadeSecondsLeft)
    {
        // Covers the share of the remaining way that fits the remaining time. From 1 to 0 with 1
        // second left, steps of 0.25 give 0.75, then 0.75 - 0.75 * 0.25 / 0.75 = 0.5.
        SetVolume(_volume + (_fadeTarget - _volume) * seconds / _fadeSecondsLeft);
        _fadeSecondsLeft -= seconds;
        return;
    }
    _fadeSecondsLeft = 0;
    SetVolume(_fadeTarget);
    if (_pauseAfterFade)
    {
        _pauseAfterFade = false;
        PauseMusic(0);
    }
}

std::optional<size_t> SdlAudioPlayer::CurrentTrack() const
{
    if (!_playlist)
        return std::nullopt;
    return _track;
}

void SdlAudioPlayer::SetVolume(float volume)
{
    // Keeps the exact value, as the mixer takes only whole steps up to 128: 0.3 becomes 38, and
    // fading on from the rounded value would drift.
    _volume = volume;
    Mixer().VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

} // namespace Engine
