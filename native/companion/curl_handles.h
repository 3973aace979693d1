/*
 * Gives libcurl's handles owners that release them with the matching curl function. The function
 * is a template argument, so the deleter holds no state, and unique_ptr does not call it for a
 * null handle.
 */
#pragma once

#include <curl/curl.h>

#include <memory>

namespace qoru::companion {

template <auto kFree>
struct CurlDeleter {
    void operator()(auto* handle) const { kFree(handle); }
};

using CurlEasy = std::unique_ptr<CURL, CurlDeleter<curl_easy_cleanup>>;
using CurlMulti = std::unique_ptr<CURLM, CurlDeleter<curl_multi_cleanup>>;
using CurlShare = std::unique_ptr<CURLSH, CurlDeleter<curl_share_cleanup>>;
using CurlList = std::unique_ptr<curl_slist, CurlDeleter<curl_slist_free_all>>;
using CurlUrl = std::unique_ptr<CURLU, CurlDeleter<curl_url_cleanup>>;
using CurlText = std::unique_ptr<char, CurlDeleter<curl_free>>;

}  // namespace qoru::companion
