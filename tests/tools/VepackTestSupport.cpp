#include "VepackTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/ByteOrder.h"
#include "tools/ByteSource.h"
#include "tools/CodePage.h"
#include "tools/IndexText.h"
#include "tools/PackageReader.h"
#include "tools/VepackCli.h"
#include "tools/ZlibCompress.h"
#include "VeVersion.h"

namespace vepacktest {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void MakeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0777);
    }
}

void CollectTree(const std::string& root, const std::string& relative, std::map<std::string, std::string>& tree) {
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    for (const std::string& name : FolderEntries(folder)) {
        const std::string child = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (lstat((root + "/" + child).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            CollectTree(root, child, tree);
        } else if (S_ISREG(info.st_mode)) {
            tree[child] = ReadFile(root + "/" + child);
        }
    }
}

}  // namespace

TempDir::TempDir() {
    char pattern[] = "/tmp/vepack-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    m_strPath = pattern;
}

TempDir::~TempDir() { nftw(m_strPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

void WriteFile(const std::string& path, const std::string& bytes) {
    MakeParents(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool FileExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory) return names;
    while (dirent* item = readdir(directory)) {
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) names.push_back(item->d_name);
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> ReadTree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    CollectTree(folder, "", tree);
    return tree;
}

std::string RandomBytes(std::size_t length, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::string bytes(length, '\0');
    for (char& byte : bytes) byte = char(generator() & 0xFF);
    return bytes;
}

std::string MakeFakePe(std::size_t size, std::uint32_t securityOffset, std::uint32_t securitySize, bool pe32Plus) {
    std::string bytes(size, '\0');
    unsigned char* data = reinterpret_cast<unsigned char*>(&bytes[0]);
    data[0] = 'M';
    data[1] = 'Z';
    StoreU32(data + 0x3C, kFakePeOffset);
    std::memcpy(data + kFakePeOffset, "PE\0\0", 4);
    const std::uint32_t fileHeader = kFakePeOffset + 4;
    StoreU16(data + fileHeader, pe32Plus ? 0x8664 : 0x14C);                 // machine
    StoreU16(data + fileHeader + 16, pe32Plus ? 240 : 224);                 // optional header size
    StoreU16(data + kFakeOptionalHeader, pe32Plus ? 0x20B : 0x10B);         // magic
    StoreU32(data + kFakeOptionalHeader + (pe32Plus ? 108 : 92), 16);       // directory count
    const std::uint32_t entry = pe32Plus ? kFakeSecurityEntryPe32Plus : kFakeSecurityEntryPe32;
    StoreU32(data + entry, securityOffset);
    StoreU32(data + entry + 4, securitySize);
    return bytes;
}

namespace {

void AppendU16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

void AppendUtf16(std::string& out, const std::string& ascii) {
    for (char c : ascii) AppendU16(out, std::uint16_t(static_cast<unsigned char>(c)));
    AppendU16(out, 0);
}

void PadTo4(std::string& out) {
    while (out.size() % 4) out.push_back('\0');
}

// One node of a version resource: length, value length, type, key, value,
// children, each part on a 4-byte boundary.
std::string VersionNode(const std::string& key, const std::string& value, std::uint16_t valueLength, bool text,
                        const std::vector<std::string>& children) {
    std::string node(6, '\0');
    AppendUtf16(node, key);
    PadTo4(node);
    node += value;
    PadTo4(node);
    for (const std::string& child : children) {
        node += child;
        PadTo4(node);
    }
    std::uint16_t fields[3] = {std::uint16_t(node.size()), valueLength, std::uint16_t(text ? 1 : 0)};
    for (int i = 0; i < 3; ++i) {
        node[2 * i] = char(fields[i] & 0xFF);
        node[2 * i + 1] = char(fields[i] >> 8);
    }
    return node;
}

std::string VersionResource(const VersionStrings& strings) {
    std::vector<std::string> values;
    for (const auto& entry : strings) {
        std::string value;
        AppendUtf16(value, entry.second);
        values.push_back(VersionNode(entry.first, value, std::uint16_t(entry.second.size() + 1), true, {}));
    }
    const std::string table = VersionNode("040904B0", "", 0, true, values);
    const std::string stringInfo = VersionNode("StringFileInfo", "", 0, true, {table});
    std::string fixed(52, '\0');
    StoreU32(reinterpret_cast<unsigned char*>(&fixed[0]), 0xFEEF04BD);
    return VersionNode("VS_VERSION_INFO", fixed, 52, false, {stringInfo});
}

void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    StoreU32(reinterpret_cast<unsigned char*>(&bytes[offset]), value);
}

void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    StoreU16(reinterpret_cast<unsigned char*>(&bytes[offset]), value);
}

}  // namespace

VersionStrings MarkedStubStrings() {
    return {{"ProductVersion", VE_VERSION_TEXT}, {VE_STUB_MARKER_KEY, VE_STUB_MARKER_VALUE}};
}

std::string MakeFakeStub(std::size_t size, const VersionStrings& strings) {
    const std::uint32_t rawOffset = 0x200, sectionRva = 0x1000;
    std::string bytes = MakeFakePe(rawOffset);
    PutU16(bytes, kFakePeOffset + 4 + 2, 1);  // one section
    const std::uint32_t resourceEntry = kFakeOptionalHeader + 96 + 2 * 8;
    // The resource tree: type 16 (version) -> name 1 -> language 0x409 -> data.
    std::string section(0x58, '\0');
    PutU16(section, 0x0E, 1);
    PutU32(section, 0x10, 16);
    PutU32(section, 0x14, 0x80000000u | 0x18);
    PutU16(section, 0x18 + 0x0E, 1);
    PutU32(section, 0x18 + 0x10, 1);
    PutU32(section, 0x18 + 0x14, 0x80000000u | 0x30);
    PutU16(section, 0x30 + 0x0E, 1);
    PutU32(section, 0x30 + 0x10, 0x409);
    PutU32(section, 0x30 + 0x14, 0x48);
    const std::string version = VersionResource(strings);
    PutU32(section, 0x48, sectionRva + 0x58);
    PutU32(section, 0x4C, std::uint32_t(version.size()));
    section += version;
    if (rawOffset + section.size() > size) throw std::runtime_error("fake stub too small for its resources");
    section.resize(size - rawOffset, '\0');
    PutU32(bytes, resourceEntry, sectionRva);
    PutU32(bytes, resourceEntry + 4, std::uint32_t(section.size()));
    const std::uint32_t table = kFakeOptionalHeader + 224;
    std::memcpy(&bytes[table], ".rsrc\0\0\0", 8);
    PutU32(bytes, table + 8, std::uint32_t(section.size()));
    PutU32(bytes, table + 12, sectionRva);
    PutU32(bytes, table + 16, std::uint32_t(section.size()));
    PutU32(bytes, table + 20, rawOffset);
    return bytes + section;
}

std::string WithIndex(const std::string& bytes, const std::function<void(std::vector<vepack::IndexEntry>&)>& mutate) {
    vepack::MemoryByteSource source(bytes);
    const vepack::CodePage codePage(936);
    const vepack::PackageReader reader(source, codePage);
    std::vector<vepack::IndexEntry> entries;
    for (int i = 0; i < reader.Count(); ++i) entries.push_back(reader.Entry(i));
    mutate(entries);
    const std::string text = vepack::BuildIndexText(entries);
    std::string block;
    vepack::AppendU32(block, std::uint32_t(text.size()));
    block += vepack::ZlibCompress(text, 6);
    std::string out = bytes.substr(0, bytes.size() - 784 - reader.IndexBlockLength()) + block;
    vepack::AppendU32(out, std::uint32_t(text.size()));
    vepack::AppendU32(out, std::uint32_t(block.size()));
    return out + bytes.substr(bytes.size() - 776);
}

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& args) {
    ProgramResult result;
    if (access(path.c_str(), X_OK) != 0) {
        ADD_FAILURE() << "no program at " << path << ": build it first";
        return result;
    }
    TempDir scratch;
    const std::string outPath = scratch / "out", errPath = scratch / "err";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

ProgramResult RunVepackBinary(const std::vector<std::string>& args) { return RunProgram(VEPACK_PATH, args); }

ProgramResult RunVepackHere(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ProgramResult result;
    result.exitCode = vepack::RunVepack(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::vector<std::string> PreparePack(const TempDir& dir, const std::string& product,
                                     const std::map<std::string, std::string>& payload) {
    WriteFile(dir / "product.ini", product);
    WriteFile(dir / "stub.exe", MakeFakeStub());
    mkdir((dir / "payload").c_str(), 0777);
    mkdir((dir / "out").c_str(), 0777);
    for (const auto& file : payload) WriteFile(dir / ("payload/" + file.first), file.second);
    return {"pack", "--stub", dir / "stub.exe", "--product", dir / "product.ini", "--out", dir / "out/setup.exe",
            dir / "payload"};
}

}  // namespace vepacktest
