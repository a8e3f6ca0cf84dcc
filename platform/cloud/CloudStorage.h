// File storage: references to files of the project's bucket, their metadata, download, upload
// and deletion. Every call carries the signed-in user's ID token.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/cloud/CloudTask.h"

// Codes of the inner errors of storage tasks (beside HTTP statuses and 0 for no reply).
namespace StorageErrorCode {
constexpr int ObjectNotFound = -13010;
constexpr int Unauthenticated = -13020;
constexpr int Unauthorized = -13021;
// The file's generation is not the one the upload expected.
constexpr int GenerationMismatch = -13031;
constexpr int DownloadSizeExceeded = -13032;
constexpr int Unknown = -13000;
}  // namespace StorageErrorCode

struct StorageMetadata {
    std::string Bucket;
    std::string Path;
    int64_t SizeBytes = 0;
    // 1 for a new file, +1 per upload.
    int64_t Generation = 0;
    std::string UpdatedTime;
};

// A downloaded file with the generation it had when read.
struct StorageFile {
    std::string Bytes;
    int64_t Generation = 0;
};

class StorageReference {
public:
    StorageReference() = default;
    StorageReference(std::string bucket, std::string path)
        : bucket_(std::move(bucket)), path_(std::move(path)) {}

    // The reference of a path below this one ("user_data/uid.json").
    StorageReference Child(const std::string& path) const;
    const std::string& Bucket() const { return bucket_; }
    const std::string& Path() const { return path_; }

    // Faults with ObjectNotFound (-13010) as the first inner error when there is no file.
    CloudTask<StorageMetadata> GetMetadataAsync() const;
    // The file's bytes; `maxDownloadSizeBytes` 0 means no limit.
    CloudTask<std::string> GetBytesAsync(int64_t maxDownloadSizeBytes = 0) const;
    // The same, with the generation the bytes belong to (an upload over them names it).
    CloudTask<StorageFile> GetFileAsync(int64_t maxDownloadSizeBytes = 0) const;
    // Replaces the file. With `ifGenerationMatch` (0 = the file must not exist) the upload is
    // refused with GenerationMismatch when someone else has written in between.
    CloudTask<StorageMetadata> PutBytesAsync(std::string bytes,
                                             std::optional<int64_t> ifGenerationMatch = {}) const;
    CloudVoidTask DeleteAsync() const;

private:
    std::string ObjectPath(const char* kind) const;
    std::string bucket_;
    std::string path_;
};

class CloudStorage {
public:
    static CloudStorage& DefaultInstance();
    // "gs://bucket" or "gs://bucket/some/path".
    StorageReference GetReferenceFromUrl(const std::string& url) const;
    StorageReference RootReference() const;
};
