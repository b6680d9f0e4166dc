#pragma once
// Resources by path. A path names content without its extension and with "/"
// between folders ("GameText/LoadingScreen/ProTips"); it is found as the file
// of that stem under the content folder (.json, .txt, .bytes, .png, ... — the
// first in that order when several exist). Objects made by code (templates,
// generated textures, meshes) are registered under paths of the same form and
// handed out typed.
//
// A path may not be empty, absolute, contain "." or ".." components, empty
// components, a backslash or a NUL: such a path is refused with a log line, so
// a path read from content can never leave the content folder.
//
// All operations are static; one registry per process.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Resources {
public:
    // The content folder; an empty path goes back to the built-in one (KS_CONTENT_DIR).
    static void SetContentRoot(const std::string& path);
    static const std::string& ContentRoot();

    static bool IsValidPath(std::string_view path);
    // The file on disk for `path`, or nothing (refused paths are logged).
    static std::optional<std::string> FindFile(std::string_view path);

    // The most an authored content file holds, in bytes: the largest, the terms of all nine
    // languages, is some 240 kB, so this leaves thirty times that.
    static constexpr std::size_t cMaxContentBytes = std::size_t{8} << 20;

    // The file's whole content, or nothing when it is missing, larger than `maxBytes` (looked at
    // before anything is read; a kind that can hold more says so) or the path is refused.
    static std::optional<std::string> LoadText(std::string_view path,
                                               std::size_t maxBytes = cMaxContentBytes);
    static std::optional<std::vector<std::uint8_t>> LoadBinary(std::string_view path,
                                                               std::size_t maxBytes = cMaxContentBytes);

    // Registers `object` under `path`, replacing what was there. A null object
    // or a refused path is logged and ignored.
    template <class T>
    static void Register(std::string_view path, std::shared_ptr<T> object) {
        RegisterErased(path, std::static_pointer_cast<void>(std::move(object)), typeid(T));
    }
    // Registers a maker under `path`: the object is made at its first Load, so content that may
    // never be shown costs no memory until it is. ReleaseUnreferenced drops a made object that
    // nobody holds and keeps the maker for the next Load. A maker that gives null is logged.
    template <class T>
    static void RegisterMaker(std::string_view path, std::function<std::shared_ptr<T>()> make) {
        RegisterMakerErased(
            path, [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }, typeid(T));
    }
    // The object registered under `path` as a T, or null when there is none or
    // it was registered as another type (exact type: no base-class look-up).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(FindErased(path, typeid(T)));
    }
    static bool IsRegistered(std::string_view path);
    // Drops the registry's hold on `path`; holders elsewhere keep their object.
    static void Unload(std::string_view path);
    // Drops every registered object that nobody else holds, then runs the
    // release hooks in the order they were added. Returns how many were dropped.
    static int ReleaseUnreferenced();
    // Adds a hook that ReleaseUnreferenced runs (other modules' caches); returns
    // an id for RemoveReleaseHook.
    static int AddReleaseHook(std::function<void()> hook);
    static void RemoveReleaseHook(int id);
    // Empties the registry (hooks stay). For tests and shutdown.
    static void UnloadAll();

private:
    static void RegisterErased(std::string_view path, std::shared_ptr<void> object, std::type_index type);
    static void RegisterMakerErased(std::string_view path, std::function<std::shared_ptr<void>()> make,
                                    std::type_index type);
    static std::shared_ptr<void> FindErased(std::string_view path, std::type_index type);
};

}  // namespace eng
