{"Version": 17, "upDataURL": ""}
