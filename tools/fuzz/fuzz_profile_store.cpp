// Fuzz driver for the profile store: any bytes in place of the store's file, in a folder of the run's
// own, are opened, read and written the way the game starts on them. A damaged file is set aside and
// a new store made; nothing stops the run.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/prefs/Prefs.h"
#include "tools/fuzz/FuzzTarget.h"

namespace {

const std::string& StoreFolder() {
    static const std::string folder = [] {
        const std::string f = fuzz::ContentFolder::Get().Path() + "/Store";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void Clear(const std::string& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
}

}  // namespace

// A store the game wrote: each type, signed and plain, and an emptied one.
std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    std::vector<Bytes> seeds;
    const std::string& folder = StoreFolder();
    for (int values : {12, 0}) {
        Clear(folder);
        eng::Prefs::Open(folder);
        for (int i = 0; i < values; ++i) {
            eng::Prefs::SetSignedInt("Chutex" + std::to_string(i), i * 1000);
            eng::Prefs::SetFloat("JumpTotalHeight" + std::to_string(i), 2.5f * static_cast<float>(i));
            eng::Prefs::SetBool("Music" + std::to_string(i), i % 2 == 0);
            eng::Prefs::SetSignedString("ControlPositions" + std::to_string(i), "1|2|3|");
        }
        eng::Prefs::Close();
        std::ifstream in(folder + "/" + eng::Prefs::cFileName, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Clear(folder);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = StoreFolder();
    eng::Prefs::Close();
    Clear(folder);
    {
        std::ofstream out(folder + "/" + eng::Prefs::cFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::Prefs::Open(folder);
    (void)eng::Prefs::GetInt("Chutex1");
    (void)eng::Prefs::GetFloat("JumpTotalHeight2");
    (void)eng::Prefs::GetBool("Music0");
    (void)eng::Prefs::GetString("ControlPositions3");
    (void)eng::Prefs::GetInt("Music0");  // read as another type
    (void)eng::Prefs::Signature("Chutex1");
    eng::Prefs::SetSignedInt("Chutex1", 7);
    eng::Prefs::Transaction([] {
        eng::Prefs::SetInt("Sessions", eng::Prefs::GetInt("Sessions") + 1);
        eng::Prefs::DeleteKey("Music0");
    });
    eng::Prefs::CheckIntegrity();
    eng::Prefs::Close();
    return 0;
}
