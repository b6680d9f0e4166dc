#pragma once
// An exclusive hold on a data folder for the life of this object, so that one copy of the
// application at a time reads and writes it: each copy keeps its own picture of the files there
// (the saved rides' list, the store's side file) and would write over the other's.
//
// The hold is the kernel's lock (flock) on the folder itself: no file is added to the folder, a
// copy that is killed leaves nothing behind, and the lock goes with the folder whatever path
// reaches it (a link included). A second hold on a held folder is refused, from another process
// or from this one. Where the folder's file system keeps no locks, the folder is used unlocked,
// as before there was a lock.
#include <string>

namespace eng {

class DataFolderLock {
public:
    enum class State {
        Held,      // this object holds the folder
        InUse,     // another holder has it: nothing in the folder may be read or written
        Unlocked,  // no lock could be had on this folder (its file system keeps none): used as is
    };

    // Takes the lock on `folder` without waiting, making the folder first when it is missing (the
    // first run), and logs a refusal or a folder left unlocked.
    explicit DataFolderLock(const std::string& folder);
    // Releases it.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return mState; }
    const std::string& Folder() const { return mFolder; }

private:
    std::string mFolder;
    int mFd = -1;  // the folder opened, holding the lock; -1 when none is held
    State mState = State::Unlocked;
};

}  // namespace eng
