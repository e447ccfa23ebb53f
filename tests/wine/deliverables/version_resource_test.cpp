/*
 * Reads the version resources of the built program files back through the Windows version
 * functions and compares them with the expected numbers and texts. A small reader class loads the
 * whole resource block of one file, then answers queries from that copy for the strings, the
 * translation entry and the fixed binary part. The built files must already be in the program
 * folder when the tests run.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The version resource as Explorer and installers read it: French string table 040C/1252.
namespace {

// The folder comes from the build as a wide string literal.
std::wstring ProgramFile(const wchar_t* name) { return std::wstring(QUILLON_PROGRAM_FOLDER) + L"/" + name; }

class VersionInfo {
public:
    explicit VersionInfo(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
        data_.resize(size);
        // A failed read leaves no half-filled block behind, so an empty vector is the one sign of
        // failure that Loaded has to look at.
        if (size == 0 || !::GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool Loaded() const { return !data_.empty(); }
    std::wstring String(const wchar_t* name) const {
        void* value = nullptr;
        UINT length = 0;
        // The table name is the language 040C followed by the code page in hexadecimal: 04E4 is
        // 1252.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040C04E4\\") + name;
        // A missing string yields a readable marker, which then shows up in the failure message.
        if (!::VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) return L"<absent>";
        return static_cast<const wchar_t*>(value);
    }
    DWORD Translation() const {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) return 0;
        const auto* words = static_cast<const WORD*>(value);
        // The block holds the language first and the code page second. Putting the language in the
        // high word gives 0x040C04E4, the same digits as the table name.
        return MAKELONG(words[1], words[0]);
    }
    VS_FIXEDFILEINFO Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        // Stays zero if the query fails, so the version comparison fails too.
        VS_FIXEDFILEINFO info{};
        if (::VerQueryValueW(data_.data(), L"\\", &value, &length) && length >= sizeof(info))
            info = *static_cast<const VS_FIXEDFILEINFO*>(value);
        return info;
    }

private:
    mutable std::vector<BYTE> data_;
};

TEST(VersionResource, EveryDeliverableCarriesTheFrenchVersionTable) {
    struct Deliverable {
        const char* label;
        const wchar_t* file;
    };
    for (const Deliverable& deliverable : {Deliverable{"Quillon", L"Quillon.exe"}, Deliverable{"KyrQl60", L"KyrQl60.dll"},
                                           Deliverable{"Upstride", L"Upstride.exe"}}) {
        SCOPED_TRACE(deliverable.label);
        const VersionInfo info(ProgramFile(deliverable.file));
        // Stops here if the file is missing or has no resource, since the queries need a loaded
        // block.
        ASSERT_TRUE(info.Loaded());
        EXPECT_EQ(info.Translation(), 0x040C04E4u);
        EXPECT_EQ(info.String(L"FileVersion"), L"6.2.0.2");
        EXPECT_EQ(info.String(L"ProductVersion"), L"6.2.0.2");
        EXPECT_EQ(info.String(L"CompanyName"), L"Norvane");
        EXPECT_EQ(info.String(L"ProductName"), L"Quillon");
        const VS_FIXEDFILEINFO fixed = info.Fixed();
        // Two parts of the version share one number, 16 bits each: 6.2 is 0x00060002 and 0.2 is
        // 0x00000002.
        EXPECT_EQ(fixed.dwFileVersionMS, 0x00060002u);
        EXPECT_EQ(fixed.dwFileVersionLS, 0x00000002u);
    }
}

// The accent is written as an escape in the expectation, so it does not depend on the encoding of
// this source. A resource script read in the wrong code page would show other characters in its
// place.
TEST(VersionResource, AccentedDescriptionSurvivesTheResourceCompiler) {
    const VersionInfo info(ProgramFile(L"Quillon.exe"));
    EXPECT_EQ(info.String(L"FileDescription"),
              L"Quillon, environnement de d\u00E9veloppement pour fichiers batch");
}

}  // namespace
