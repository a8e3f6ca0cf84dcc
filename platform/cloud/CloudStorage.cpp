/*
 * Reads, writes and deletes files in a bucket through the backend's storage paths. Each operation
 * creates a task, returns it at once and completes it later: WithIdToken fetches the token, the
 * operation's lambda sends the request with the header it is given, and the reply becomes a result
 * or a StorageError. The code relies on copies of a task sharing one outcome, since the lambdas
 * complete their own copy.
 */
#include "platform/cloud/CloudStorage.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudHttp.h"

namespace {

// Keeps the message from ErrorOf but swaps its code for a storage code chosen by HTTP status.
// Callers can then tell a missing file from a refused one without knowing the statuses.
CloudError StorageError(const HttpResponse& response, const char* what) {
    CloudError error = CloudHttp::ErrorOf(response, what);
    switch (response.status) {
        case 404:
            error.code = StorageErrorCode::ObjectNotFound;
            break;
        case 401:
            error.code = StorageErrorCode::Unauthenticated;
            break;
        case 403:
            error.code = StorageErrorCode::Unauthorized;
            break;
        case 412:
            error.code = StorageErrorCode::GenerationMismatch;
            break;
        // No reply came, so the code from ErrorOf stays and is not folded into Unknown.
        case 0:
            break;
        default:
            error.code = StorageErrorCode::Unknown;
            break;
    }
    return error;
}

StorageMetadata ReadMetadata(const nlohmann::json& json) {
    StorageMetadata m;
    // Anything but an object gives empty metadata, since value() throws on other JSON types.
    // Missing members fall back to "" or 0.
    if (!json.is_object()) return m;
    m.Bucket = json.value("bucket", "");
    m.Path = json.value("name", "");
    m.SizeBytes = json.value("size", int64_t{0});
    m.Generation = json.value("generation", int64_t{0});
    m.UpdatedTime = json.value("updated", "");
    return m;
}

// Runs `send` with a valid ID token, or faults `task` as unauthenticated.
template <class T, class Send>
void WithIdToken(CloudTask<T> task, Send send) {
    CloudAuth::DefaultInstance().GetIdTokenAsync().WhenDone(
        [task, send](const CloudTask<std::string>& token) mutable {
            if (!token.IsCompletedSuccessfully()) {
                // Whatever made the token fail, the code is Unauthenticated; the cause survives
                // only in the text. No request is sent in this case.
                CloudError error{StorageErrorCode::Unauthenticated,
                                 "storage: " + token.ExceptionText()};
                return task.SetError(error);
            }
            send(std::vector<std::pair<std::string, std::string>>{
                {"Authorization", "Bearer " + token.Result()}});
        });
}

}  // namespace

StorageReference StorageReference::Child(const std::string& path) const {
    // At the bucket's root the path is taken as it is, because a leading slash would name a
    // different object.
    if (path_.empty()) return {bucket_, path};
    return {bucket_, path_ + "/" + path};
}

std::string StorageReference::ObjectPath(const char* kind) const {
    // Escape also encodes slashes, so "user_data/uid.json" travels as the single segment
    // "user_data%2Fuid.json" and cannot be mistaken for further parts of the route.
    return "/cloud/v1/storage/" + CloudHttp::Escape(bucket_) + "/" + kind + "/" +
           CloudHttp::Escape(path_);
}

CloudTask<StorageMetadata> StorageReference::GetMetadataAsync() const {
    CloudTask<StorageMetadata> task;
    std::string path = ObjectPath("meta");
    WithIdToken(task, [task, path](auto headers) mutable {
        CloudHttp::Send("GET", path, "", std::move(headers), CloudHttp::kTimeoutSeconds,
                        [task](const HttpResponse& r) mutable {
                            auto json = CloudHttp::JsonOf(r);
                            // A 200 whose body is not JSON also faults; its status has no case of
                            // its own in StorageError, so the code is Unknown.
                            if (r.status != 200 || !json)
                                return task.SetError(StorageError(r, "storage metadata"));
                            task.SetResult(ReadMetadata(*json));
                        });
    });
    return task;
}

CloudTask<std::string> StorageReference::GetBytesAsync(int64_t maxDownloadSizeBytes) const {
    CloudTask<std::string> task;
    // Wraps GetFileAsync and drops the generation, so the size limit and the errors are the same
    // for both. Cancellation is passed on separately from faults, to keep the two apart for the
    // caller.
    GetFileAsync(maxDownloadSizeBytes).WhenDone([task](const CloudTask<StorageFile>& file) mutable {
        if (file.IsCompletedSuccessfully()) return task.SetResult(file.Result().Bytes);
        if (file.IsCanceled()) return task.SetCanceled();
        for (const auto& e : file.InnerErrors()) task.SetError(e);
    });
    return task;
}

CloudTask<StorageFile> StorageReference::GetFileAsync(int64_t maxDownloadSizeBytes) const {
    CloudTask<StorageFile> task;
    std::string path = ObjectPath("o");
    WithIdToken(task, [task, path, maxDownloadSizeBytes](auto headers) mutable {
        CloudHttp::Send("GET", path, "", std::move(headers), CloudHttp::kTimeoutSeconds,
                        [task, maxDownloadSizeBytes](const HttpResponse& r) mutable {
                            if (r.status != 200)
                                return task.SetError(StorageError(r, "storage download"));
                            // Checked once the whole body has arrived, so the limit bounds what
                            // the caller gets and not what is transferred. With a limit of 10, a
                            // body of 10 bytes passes and one of 11 faults.
                            if (maxDownloadSizeBytes > 0 &&
                                static_cast<int64_t>(r.body.size()) > maxDownloadSizeBytes)
                                return task.SetError({StorageErrorCode::DownloadSizeExceeded,
                                                      "storage download: the file is too big"});
                            // The generation stays 0 when the reply has no such header.
                            // PutBytesAsync reads 0 as "the file must not exist", so the two
                            // meanings must not be mixed when the value is passed on.
                            StorageFile file{r.body, 0};
                            if (auto generation = r.Header("X-Generation"))
                                file.Generation = std::strtoll(generation->c_str(), nullptr, 10);
                            task.SetResult(std::move(file));
                        });
    });
    return task;
}

CloudTask<StorageMetadata> StorageReference::PutBytesAsync(
    std::string bytes, std::optional<int64_t> ifGenerationMatch) const {
    CloudTask<StorageMetadata> task;
    std::string path = ObjectPath("o");
    WithIdToken(
        task, [task, path, bytes = std::move(bytes), ifGenerationMatch](auto headers) mutable {
            // Set here because CloudHttp::Send would otherwise label the bytes as JSON.
            headers.emplace_back("Content-Type", "application/octet-stream");
            // Tests whether a value was given, not whether it is nonzero: 0 is sent as "0", while
            // no value leaves the header out and overwrites whatever is there. If the file was
            // read at generation 3 and is now at 4, sending 3 is answered with 412 and becomes
            // GenerationMismatch.
            if (ifGenerationMatch)
                headers.emplace_back("If-Generation-Match", std::to_string(*ifGenerationMatch));
            // The move empties the lambda's own copy of the bytes, so this lambda can serve one
            // upload only; WithIdToken calls it once at most.
            CloudHttp::Send("PUT", path, std::move(bytes), std::move(headers),
                            CloudHttp::kTimeoutSeconds, [task](const HttpResponse& r) mutable {
                                auto json = CloudHttp::JsonOf(r);
                                if (r.status != 200 || !json)
                                    return task.SetError(StorageError(r, "storage upload"));
                                task.SetResult(ReadMetadata(*json));
                            });
        });
    return task;
}

CloudVoidTask StorageReference::DeleteAsync() const {
    CloudVoidTask task;
    std::string path = ObjectPath("o");
    WithIdToken(task, [task, path](auto headers) mutable {
        CloudHttp::Send("DELETE", path, "", std::move(headers), CloudHttp::kTimeoutSeconds,
                        [task](const HttpResponse& r) mutable {
                            // Deleting a file that is not there is a fault too: a 404 becomes
                            // ObjectNotFound, which a caller may choose to accept.
                            if (r.status != 200)
                                return task.SetError(StorageError(r, "storage delete"));
                            task.SetResult({});
                        });
    });
    return task;
}

CloudStorage& CloudStorage::DefaultInstance() {
    static CloudStorage instance;
    return instance;
}

StorageReference CloudStorage::GetReferenceFromUrl(const std::string& url) const {
    std::string rest = CloudSettings::BucketName(url);
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return {rest, ""};
    return {rest.substr(0, slash), rest.substr(slash + 1)};
}

StorageReference CloudStorage::RootReference() const {
    return GetReferenceFromUrl(CloudApp::Settings().storageBucket);
}
